// The fixture of tests of the menu's screens: it boots the game with the menu's own graph, runs until the first
// screen is up, and shows screens in the menu's HUD.
//
//     const Ref<ShopViewController> shop = Show<ShopViewController>("views/menu/shop");
#pragma once

#include "support/game/RaceTest.h"
#include "ui/views/HUD.h"

namespace Orvo::VKZ {

class MenuTest : public RaceTest {
public:
    /// Boots, runs until the consent screen or the main menu is up, lets it settle and keeps the menu's HUD. A
    /// fixture's own SetUp calls this first and returns when it failed.
    void SetUp() override;

    /// Shows the screen's template in the menu's HUD, and lets it settle.
    template<class View>
    Ref<View> Show(std::string_view address) {
        const Ref<ViewController> view = Hud->ShowView(Assets().Load<Template>(address), false);
        RunSeconds(0.5);
        return view.As<View>();
    }

    Ref<HUD> Hud;
};

} // namespace Orvo::VKZ
