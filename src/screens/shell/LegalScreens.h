// The consent screen that a first start shows, the legal screen that says what was chosen, and the small pieces of
// the menu's layouts that open web pages, show the version or only mark a place.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/ui/text/Label.h"
#include "screens/common/FocusKeepingViewController.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewController.h"

namespace Platform::UI {
class Canvas;
class Image;
} // namespace Platform::UI

namespace Orvo::VKZ {

class LegalsViewController final : public ViewController {
public:
    Ref<BaseLocalizedLabel> consentStatusText;
    ObjectId consentGivenId;
    ObjectId consentDeniedId;

protected:
    void OnInit() override;
};

/// Its answer is kept in the stored preferences; saving them is left to the graph. Where no browser opens the privacy
/// policy, the screen gives its address.
class GdprPermissionsViewController final : public ViewController {
public:
    void OnPermissionButtonPressed(bool consent);
    void OnPolicyButtonPressed();

    std::string policyURL;
    Asset<UIEvent> goForwardEvent;
    Ref<SceneObject> policyNotOpened; ///< Shown, with the address in policyAddressText, when the policy did not open.
    Ref<UI::Label> policyAddressText;
};

/// "VKZ Rododudi Deruze Game v" and the program's version.
class VersionNumberLabel final : public Component {
public:
    void OnEnable() override;

    Ref<UI::Label> text;
};

/// Opens the game's page in the application store. Where no browser opens it, shows NotOpened with the address in
/// AddressText, when the layout gives them. A desktop has no such store to rate the game in: there the button goes.
class OpenStoreButton final : public Component {
public:
    static constexpr std::string_view StorePagePrefix = "https://apps.vkz-game.net/details?id=";

    void OnWake() override;
    void OnClick();

    Ref<SceneObject> NotOpened;
    Ref<UI::Label> AddressText;
};

/// Opens Url, and where no browser opens it, as OpenStoreButton does.
class UrlButtonHandler final : public Component {
public:
    void OnClick();

    std::string Url;
    Ref<SceneObject> NotOpened;
    Ref<UI::Label> AddressText;
};

// The menus that keep the entry they were left by.
class MainMenuViewController final : public FocusKeepingViewController {};
class SettingsViewController final : public FocusKeepingViewController {};
// A marker that has no behaviour of its own, so that layouts can carry it.
class BuildInfoComponent final : public Component {};

class ImageViewController final : public ViewController {
public:
    Ref<UI::Canvas> Canvas;
    Ref<UI::Image> Image;
};

} // namespace Orvo::VKZ
