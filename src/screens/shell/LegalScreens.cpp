/*
 * Stores the player's answer about consent, shows it as text, and opens web pages from the menu.
 * The handlers that open a page share OpenOrShowAddress, which falls back to showing the address.
 * The answer passes through VKZPrefs: GdprPermissionsViewController writes it, and
 * LegalsViewController reads it once, when it is set up.
 */
#include "screens/shell/LegalScreens.h"

#include "core/settings/VKZPrefs.h"
#include "platform/device/Application.h"
#include "platform/device/WebAddress.h"
#include "platform/ui/Canvas.h"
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

REFLECT(MainMenuViewController, FocusKeepingViewController) {}
REFLECT(SettingsViewController, FocusKeepingViewController) {}
REFLECT(BuildInfoComponent, Component) {}

REFLECT(ImageViewController, ViewController) {
    FIELD(Canvas);
    FIELD(Image);
}

namespace {

/// Where no browser opens the page, shows its address in the place kept for that, when there is one.
void OpenOrShowAddress(const std::string& address, const Ref<SceneObject>& notOpened, const Ref<UI::Label>& text) {
    // Opening is tried first, whatever the layout holds. The fallback needs notOpened, while the
    // label may be absent.
    if (WebAddress::Open(address) || !notOpened)
        return;
    // The text is filled before the object appears, so that an earlier address is not seen in it.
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
    // Asked becomes true for a refusal too, which tells a refusal from no answer yet. Both values
    // are set before the event is raised, so that its listeners read the new answer.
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

void OpenStoreButton::OnWake() {
    if (Application::Kind() == PlatformKind::Desktop)
        Owner().SetActive(false);
}

void OpenStoreButton::OnClick() {
    // The prefix ends in "id=", so the package identifier completes the address.
    OpenOrShowAddress(std::string(StorePagePrefix) + std::string(WebAddress::PackageIdentifier()), NotOpened,
                      AddressText);
}

void UrlButtonHandler::OnClick() {
    OpenOrShowAddress(Url, NotOpened, AddressText);
}

} // namespace Orvo::VKZ
