/*
 * Keeps the bar's layout, the level and the balances up to date through game events. The events
 * are only signals: their handlers ignore the contents, and either apply a fixed layout or read
 * the profile anew. Both classes fill their labels before they register, and each registration is
 * undone in the matching closing method with the same event, object and method.
 */
#include "screens/shell/TopBarViewController.h"

#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"

namespace Orvo::VKZ {

REFLECT(TopBarViewController, ViewContainerController) {
    FIELD(RequestLiteTopBarEvent);
    FIELD(RequestFullTopBarEvent);
    FIELD(ButtonsToHide);
    FIELD(CornerButtonHome);
    FIELD(CornerButtonGift);
    FIELD(levelChangedEvent);
    FIELD(levelText);
    FIELD(DownloadWidget);
    FIELD(goToShopEvent);
    METHOD(OnCurrenciesPressed);
}

REFLECT(CurrencyWidgetsController, Component) {
    FIELD(softCurrencyLabel);
    FIELD(hardCurrencyCurrencyLabel);
    FIELD(profileChangedEvent);
}

void TopBarViewController::OnInit() {
    ViewContainerController::OnInit();
    // Set here rather than left to an event, so that a bar set up again does not keep the Full
    // layout of its last use.
    ShowLayout(TopBarState::Lite);
    UpdateAvatar();
    if (DownloadWidget)
        ShowChild(DownloadWidget, false);
    GameEvent::Register(RequestLiteTopBarEvent, this, &TopBarViewController::SetupLite);
    GameEvent::Register(RequestFullTopBarEvent, this, &TopBarViewController::SetupFull);
    GameEvent::Register(levelChangedEvent, this, &TopBarViewController::OnLevelChangedEvent);
}

void TopBarViewController::OnUnInit() {
    ViewContainerController::OnUnInit();
    if (DownloadWidget)
        HideChild(DownloadWidget, true);
    GameEvent::Unregister(RequestLiteTopBarEvent, this, &TopBarViewController::SetupLite);
    GameEvent::Unregister(RequestFullTopBarEvent, this, &TopBarViewController::SetupFull);
    GameEvent::Unregister(levelChangedEvent, this, &TopBarViewController::OnLevelChangedEvent);
}

// The two corners are opposites: Full shows the home corner and ButtonsToHide, while any other
// value hides them and shows the gift corner.
void TopBarViewController::ShowLayout(TopBarState layout) {
    m_layout = layout;
    const bool full = layout == TopBarState::Full;
    for (const Ref<SceneObject>& button : ButtonsToHide) {
        if (button)
            button->SetActive(full);
    }
    if (CornerButtonHome)
        CornerButtonHome->SetActive(full);
    if (CornerButtonGift)
        CornerButtonGift->SetActive(!full);
}

void TopBarViewController::UpdateAvatar() {
    // A profile that has never been filled by the backend has no level yet: it is the first.
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    const auto level = profile ? profile->LevelData() : nullptr;
    if (levelText)
        levelText->SetText(std::to_string(level ? level->Level : 1));
}

void TopBarViewController::OnCurrenciesPressed() {
    // The page is stored before the event is raised, so that whatever opens the shop in answer
    // finds it already chosen. Without a player the event is still raised.
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        player->ShopCurrentState = VKZMainPlayerState::ShopState::SoftCurrency;
    GameEvent::RaiseIfSet(goToShopEvent);
}

void CurrencyWidgetsController::OnEnable() {
    // A balance may have changed while the widget was disabled and not registered.
    UpdateCurrencyLabels();
    GameEvent::Register(profileChangedEvent, this, &CurrencyWidgetsController::OnProfileChangedEvent);
}

void CurrencyWidgetsController::OnDisable() {
    GameEvent::Unregister(profileChangedEvent, this, &CurrencyWidgetsController::OnProfileChangedEvent);
}

void CurrencyWidgetsController::UpdateCurrencyLabels() {
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    // With no profile the labels keep the text they have, and the next event or enabling tries
    // again.
    if (!profile)
        return;
    if (softCurrencyLabel)
        softCurrencyLabel->SetText(std::to_string(profile->SC()));
    if (hardCurrencyCurrencyLabel)
        hardCurrencyCurrencyLabel->SetText(std::to_string(profile->HC()));
}

} // namespace Orvo::VKZ
