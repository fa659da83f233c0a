#include "screens/shell/LegalScreens.h"

#include "career/menu/VKZMainPlayerState.h"
#include "core/settings/VKZPrefs.h"
#include "platform/device/Application.h"
#include "platform/device/WebAddress.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/controls/Selectable.h"
#include "platform/ui/drawing/Image.h"

namespace Orvo::VKZ {

REFLECT(LegalsViewController, ViewController) {
    FIELD(consentStatusText);
    FIELD(consentGivenId);
    FIELD(consentDeniedId);
}

REFLECT(GdprPermissionsViewController, ViewController) {
    FIELD(policyURL);
    FIELD(goForwardEvent);
    FIELD(policyNotOpened);
    FIELD(policyAddressText);
    METHOD(OnPermissionButtonPressed);
    METHOD(OnPolicyButtonPressed);
}

REFLECT(VersionNumberLabel, Component) {
    FIELD(text);
}

REFLECT(OpenStoreButton, Component) {
    FIELD(NotOpened);
    FIELD(AddressText);
    METHOD(OnClick);
}

REFLECT(UrlButtonHandler, Component) {
    FIELD(Url);
    FIELD(NotOpened);
    FIELD(AddressText);
    METHOD(OnClick);
}

REFLECT(MainMenuViewController, ViewController) {}
REFLECT(SettingsViewController, ViewController) {}
REFLECT(BuildInfoComponent, Component) {}

REFLECT(ImageViewController, ViewController) {
    FIELD(Canvas);
    FIELD(Image);
}

namespace {

/// Where no browser opens the page, shows its address in the place kept for that, when there is one.
void OpenOrShowAddress(const std::string& address, const Ref<SceneObject>& notOpened, const Ref<UI::Label>& text) {
    if (WebAddress::Open(address) || !notOpened)
        return;
    if (text)
        text->SetText(address);
    notOpened->SetActive(true);
}

} // namespace

void LegalsViewController::OnInit() {
    if (consentStatusText)
        consentStatusText->SetTextId(VKZPrefs::GdprPermissionGranted() ? consentGivenId : consentDeniedId);
}

void GdprPermissionsViewController::OnPermissionButtonPressed(bool consent) {
    VKZPrefs::SetGdprPermissionAsked(true);
    VKZPrefs::SetGdprPermissionGranted(consent);
    if (goForwardEvent) {
        goForwardEvent->Approve();
        goForwardEvent->Raise();
    }
}

void GdprPermissionsViewController::OnPolicyButtonPressed() {
    OpenOrShowAddress(policyURL, policyNotOpened, policyAddressText);
}

void VersionNumberLabel::OnEnable() {
    if (text)
        text->SetText("VKZ Rododudi Deruze Game v" + Application::Version());
}

Ref<SceneObject> MainMenuViewController::GetFirstFocusableObject() const {
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    if (player && !player->MainMenuFocus.empty())
        if (const Ref<SceneObject> last = Owner().FindChild(player->MainMenuFocus)) {
            const Ref<UI::Selectable> control = last->GetComponent<UI::Selectable>();
            if (control && control->IsUsable() && control->Navigable)
                return last;
        }
    return ViewController::GetFirstFocusableObject();
}

void MainMenuViewController::KeepFocus() const {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    if (!events || !player)
        return;
    // Its path below the view, since the next opening builds the view anew.
    std::string path;
    for (Ref<SceneObject> object = events->Selected(); object; object = object->Parent()) {
        if (object.Get() == &Owner()) {
            if (!path.empty())
                player->MainMenuFocus = path;
            return;
        }
        path = path.empty() ? std::string(object->Name()) : std::string(object->Name()) + '/' + path;
    }
}

void OpenStoreButton::OnWake() {
    if (Application::Kind() == PlatformKind::Desktop)
        Owner().SetActive(false);
}

void OpenStoreButton::OnClick() {
    OpenOrShowAddress(std::string(StorePagePrefix) + std::string(WebAddress::PackageIdentifier()), NotOpened,
                      AddressText);
}

void UrlButtonHandler::OnClick() {
    OpenOrShowAddress(Url, NotOpened, AddressText);
}

} // namespace Orvo::VKZ
