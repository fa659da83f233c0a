// The bar along the top of the menu: the driver's level, the currencies and the download widget. It has two layouts:
// the lite one of the main menu, with the gift corner, and the full one of the other screens, with the home corner and
// the buttons listed in ButtonsToHide. It starts lite each time it is set up, and keeps the layout last asked for.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/ui/text/Label.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

class TopBarViewController final : public ViewContainerController {
public:
    enum class TopBarState { None, Lite, Full };

    void SetupLite(GameEvent&) { ShowLayout(TopBarState::Lite); }
    void SetupFull(GameEvent&) { ShowLayout(TopBarState::Full); }
    void OnLevelChangedEvent(GameEvent&) { UpdateAvatar(); }
    /// The driver's current level.
    void UpdateAvatar();
    /// Opens the shop on its soft-currency page.
    void OnCurrenciesPressed();

    TopBarState Layout() const { return m_layout; }

    Asset<UIEvent> RequestLiteTopBarEvent;
    Asset<UIEvent> RequestFullTopBarEvent;
    std::vector<Ref<SceneObject>> ButtonsToHide;
    Ref<SceneObject> CornerButtonHome;
    Ref<SceneObject> CornerButtonGift;
    Asset<GameEvent> levelChangedEvent;
    Ref<UI::Label> levelText;
    Ref<ViewController> DownloadWidget;
    Asset<GameEvent> goToShopEvent;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void ShowLayout(TopBarState layout);

    TopBarState m_layout = TopBarState::None;
};

/// The two balances, wherever a layout shows them; they follow each change of the profile while enabled.
class CurrencyWidgetsController final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void UpdateCurrencyLabels();
    void OnProfileChangedEvent(GameEvent&) { UpdateCurrencyLabels(); }

    Ref<UI::Label> softCurrencyLabel;
    Ref<UI::Label> hardCurrencyCurrencyLabel;
    Asset<GameEvent> profileChangedEvent;
};

} // namespace Orvo::VKZ
