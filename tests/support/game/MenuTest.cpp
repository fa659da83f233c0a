/*
 * Boots the game, waits for its first screen and keeps the HUD of a view controller it finds.
 */
#include "support/game/MenuTest.h"

#include "screens/shell/LegalScreens.h"

namespace Orvo::VKZ {

void MenuTest::SetUp() {
    Boot();
    // ASSERT_TRUE leaves SetUp() on a time-out, before the lookup below relies on a screen being
    // there.
    ASSERT_TRUE(RunUntil(
        [] { return FindComponent<GdprPermissionsViewController>() || FindComponent<MainMenuViewController>(); },
        30.0));
    RunSeconds(0.5);
    Hud = FindComponent<ViewController>()->Hud;
}

} // namespace Orvo::VKZ
