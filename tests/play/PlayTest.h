// The fixture of tests that play the whole game as it ships, packed content and local services included, through its
// menus, by scripted keys.
#pragma once

#include "app/Launch.h"
#include "platform/input/Input.h"
#include "screens/selection/SelectDriverViewController.h"
#include "screens/selection/SelectTrackViewController.h"
#include "screens/setup/RaceSetupSummaryViewController.h"
#include "screens/shell/LegalScreens.h"
#include "support/game/RaceTest.h"

namespace Orvo::VKZ {

class PlayTest : public RaceTest {
public:
    PlayTest() { Open(1); }

    /// The shipped content, after a Restart too, and a replayable run from that seed.
    static void Open(uint64_t seed) {
        OpenShippedContent();
        RaceScript::MakeReplayable(seed);
    }

    /// Taps the key and lets the game answer for a while.
    void Tap(Key key, double seconds = 0.5) {
        Input::Script().Tap(key);
        RunSeconds(seconds);
    }
    /// Until a view of that class is on the screen, settled and taking input.
    template<std::derived_from<ViewController> View>
    static bool IsShown() {
        const Ref<View> view = FindComponent<View>();
        return view && view->State() == ViewController::ViewState::Shown;
    }
    template<std::derived_from<ViewController> View>
    Ref<View> RunUntilShown(double seconds = 30.0) {
        const bool shown = RunUntil([] { return IsShown<View>(); }, seconds);
        if (!shown) {
            const Ref<View> view = FindComponent<View>();
            ADD_FAILURE() << "the screen " << TypeName(typeid(View)) << " did not appear"
                          << (view ? " " + std::to_string(static_cast<int>(view->State())) : " at all");
        }
        RunFrames(2);
        return FindComponent<View>();
    }
    /// Past the question of a first start, accepted, to the main menu or the flow that the last race was in.
    void EnterTheMenu() {
        const auto arrived = [] {
            return IsShown<GdprPermissionsViewController>() || IsShown<MainMenuViewController>() ||
                   IsShown<SelectDriverViewController>();
        };
        EXPECT_TRUE(RunUntil(arrived, 30.0)) << "the menu did not appear";
        if (IsShown<GdprPermissionsViewController>()) {
            Tap(Key::Enter);
            EXPECT_TRUE(RunUntil(arrived, 30.0)) << "the consent did not lead on";
        }
    }
    /// From the main menu, or the rider choice that a quick race comes back to, as a player does: the rider on show,
    /// the circuit so many pages on, the rules as they stand, and Race.
    void ChooseAQuickRace(int circuit = 0) {
        EnterTheMenu();
        if (IsShown<MainMenuViewController>())
            Tap(Key::Enter);
        RunUntilShown<SelectDriverViewController>();
        Tap(Key::Enter);
        RunUntilShown<SelectTrackViewController>();
        for (int i = 0; i < circuit; ++i)
            Tap(Key::Right);
        Tap(Key::Enter);
        RunUntilShown<RaceSetupSummaryViewController>();
        Tap(Key::Enter);
    }
    /// From the boot, or the end of the last race, as a player does: the grid, Enter, the intro, Enter, the lights.
    void RideToTheStart() {
        RunUntilState("PreRace");
        ASSERT_TRUE(RunUntil([] { return State()->State() == "PreRace" && Human(); }));
        RunSeconds(1.0);
        Tap(Key::Enter); // to the line
        Tap(Key::Enter); // the flight over the grid is cut short
        RunUntilStart();
    }
    /// Escape, then down to the pause's entry at that place, and Enter.
    void ChooseInPause(int entry) {
        Tap(Key::Escape);
        for (int i = 0; i < entry; ++i)
            Tap(Key::Down, 0.2);
        Tap(Key::Enter);
    }
};

} // namespace Orvo::VKZ
