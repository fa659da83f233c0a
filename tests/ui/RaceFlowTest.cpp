// The local player's course through a whole race on the shipped data, by keys, by pad and by mouse.
#include "career/menu/VKZMainGameState.h"
#include "core/travel/TravelSystem.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "support/game/RaceTest.h"
#include "ui/localization/LocalizationSystem.h"
#include "ui/racehud/ControlsTutorialViewController.h"
#include "ui/racehud/HUDControlsViewController.h"
#include "ui/racehud/Minimap.h"
#include "ui/racehud/PauseViewController.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "ui/racehud/StartOverlays.h"
#include "ui/racehud/StartingGridViewController.h"
#include "ui/views/DialogViewController.h"

namespace Orvo::VKZ {
namespace {

using ViewState = ViewController::ViewState;

// The tests lead the player from the menu over the starting grid, the intro and the start to the
// race and its results, and check at each stop which views are up, which state the race is in and
// how fast time runs. GoToGrid brings a test to the first stop; from there it taps keys or pad
// buttons, or clicks, and waits for the next view or state. Time::Scale is the common sign of a
// pause: 0 while paused, 1 when the race runs on. Where the ride itself does not matter, the bike
// is handed to the AI so that the race reaches its end.
class RaceFlowTest : public RaceTest {
public:
    /// Up to the grid, which is shown.
    void GoToGrid(const RaceSetup& setup = {}) {
        // The race is set up before the menu is left, and the grid is waited for until it is fully
        // shown, so that the first key of a test does not fall into its opening.
        ConfigureRace(setup);
        LeaveMenu();
        RunUntilState("PreRace");
        ASSERT_TRUE(RunUntil([] { return IsShown<StartingGridViewController>(); }));
    }

    // False both for a view that does not exist and for one that is still opening or closing.
    // Tests that want a view gone altogether use FindComponent instead.
    template<class T>
    static bool IsShown() {
        const Ref<T> view = FindComponent<T>();
        return view && view->State() == ViewState::Shown;
    }
    static void Tap(auto button) { Input::Script().Tap(button); }
    // The pause after the tap gives views time to open or close, so the caller can check them on
    // the next line.
    void TapAndWait(auto button, double seconds = 0.5) {
        Tap(button);
        RunSeconds(seconds);
    }
    // The click goes to the middle of the object on screen and not to the button itself, so it
    // also tests that the object can be reached by the mouse.
    void Click(Ref<SceneObject> object) {
        Input::Script().Click(UI::Rectangle::Of(*object).ScreenRect().Center());
        RunSeconds(0.5);
    }
};

TEST_F(RaceFlowTest, ByKeysAloneFromTheGridThroughTheIntroAndTheLightsToTheResultsAndBack) {
    GoToGrid({.Riders = 3});
    EXPECT_FALSE(FindComponent<HUDControlsViewController>());
    TapAndWait(Key::Enter); // on to the intro
    EXPECT_FALSE(FindComponent<StartingGridViewController>());
    // The grid and the intro both belong to PreRace, so the state alone does not tell them apart.
    EXPECT_EQ(State()->State(), "PreRace");
    TapAndWait(Key::Enter); // skips it
    RunUntilState("Semaphore");
    EXPECT_TRUE(RunUntil([] { return IsShown<SemaphoreViewController>(); }));
    EXPECT_TRUE(IsShown<HUDControlsViewController>());

    // The view is held from before the start, because its lamps are read after the start and again
    // as they fade out. It must therefore still exist 1.5 s later, only transparent.
    const auto lights = FindComponent<SemaphoreViewController>();
    RunUntilStart();
    EXPECT_EQ(lights->semaphoreOn->Alpha, 0.0f); // out
    EXPECT_EQ(lights->semaphoreOff->Alpha, 1.0f);
    RunSeconds(1.5);
    EXPECT_EQ(lights->semaphoreOff->Alpha, 0.0f); // and gone with the start procedure
    EXPECT_TRUE(FindComponent<Velmora::Minimap>()->IsEnabled());
    // Nobody steers in this test, so the AI rides the player's bike to the flag.
    Human()->SetAIControlled(true);
    RunUntilResults();
    ASSERT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }));
    EXPECT_FALSE(FindComponent<HUDControlsViewController>());
    const auto results = FindComponent<RaceResultsViewController>();
    EXPECT_EQ(results->RaceResultsListViewController->ListItemsBindings().size(), 3u);

    TapAndWait(Key::Enter); // continue
    RunUntilMenu();
}

TEST_F(RaceFlowTest, ThePauseStopsTheRaceAndResumesItByPadAndAsksBeforeAQuit) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    RunSeconds(1);

    Human()->RequestTogglePause();
    ASSERT_TRUE(RunUntil([] { return IsShown<PauseViewController>(); }));
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(IsShown<HUDControlsViewController>());
    TapAndWait(PadButton::East); // resumes
    EXPECT_FALSE(FindComponent<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 1.0f);

    Human()->RequestTogglePause();
    ASSERT_TRUE(RunUntil([] { return IsShown<PauseViewController>(); }));
    // Two steps down lead from the button selected at first to quit.
    TapAndWait(PadButton::Down);
    TapAndWait(PadButton::Down);
    TapAndWait(PadButton::South); // quit
    ASSERT_TRUE(IsShown<DialogViewController>());
    EXPECT_EQ(Time::Scale(), 0.0f);
    // East answers no in the dialog, just as it resumes in the pause. Time has to stay stopped,
    // since the pause beneath is still open.
    TapAndWait(PadButton::East); // no: back to the pause
    EXPECT_FALSE(FindComponent<DialogViewController>());
    EXPECT_TRUE(IsShown<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 0.0f);

    // The same two steps reach quit again, so the selection is back where it was when the pause
    // opened.
    TapAndWait(PadButton::Down);
    TapAndWait(PadButton::Down);
    TapAndWait(PadButton::South); // quit again
    ASSERT_TRUE(IsShown<DialogViewController>());
    TapAndWait(PadButton::South); // yes
    RunUntilMenu();
}

TEST_F(RaceFlowTest, AWindowLeftBeforeTheStartFindsTheRacePausedAtTheLightsAndOneLeftInTheRacePausesIt) {
    GoToGrid({.Riders = 2});
    TapAndWait(Key::Enter); // on to the intro, and away
    // The focus is lost during the intro, where there is no pause. The loss has to be remembered
    // until the lights, where the pause opens without a further request.
    Input::Script().SetFocus(false);
    RunSeconds(0.5);
    EXPECT_EQ(Time::Scale(), 1.0f); // nothing to pause yet
    RunUntilState("Semaphore");
    ASSERT_TRUE(RunUntil([] { return IsShown<PauseViewController>(); }));
    EXPECT_EQ(Time::Scale(), 0.0f);

    Input::Script().SetFocus(true);
    RunSeconds(0.5);
    EXPECT_TRUE(IsShown<PauseViewController>()); // coming back leaves the pause to the player
    TapAndWait(Key::Enter);                      // resumes
    EXPECT_FALSE(FindComponent<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 1.0f);
    RunUntilStart();
    RunSeconds(1);

    // Once the race is running, the pause follows the loss of focus directly.
    Input::Script().SetFocus(false);
    ASSERT_TRUE(RunUntil([] { return IsShown<PauseViewController>(); }));
    EXPECT_EQ(Time::Scale(), 0.0f);
}

TEST_F(RaceFlowTest, ByMouseARestartFromThePauseBeginsTheRaceAgainAtItsGrid) {
    GoToRace({.Riders = 2});
    RunUntilStart();
    Human()->RequestTogglePause();
    ASSERT_TRUE(RunUntil([] { return IsShown<PauseViewController>(); }));
    RunSeconds(0.3);
    Click(FindComponent<PauseViewController>()->Owner().FindChild("Box")->FindChild("Buttons")->FindChild("Restart"));
    const auto dialog = FindComponent<DialogViewController>();
    ASSERT_TRUE(dialog);
    // This Ref turns false when the old race is torn down. Waiting for that keeps the checks below
    // from looking at the race that is being left.
    const Ref<RaceGameState> previous = State();
    Click(dialog->confirmButton);
    ASSERT_TRUE(RunUntil([&] { return !previous; }, 60.0));
    RunUntilState("PreRace");
    EXPECT_TRUE(RunUntil([] { return IsShown<StartingGridViewController>(); }));
    // The restart was made from a pause, so the stopped time must have been set going again.
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(RaceFlowTest, ATimeAttackShowsTheRollingStartWhileTheBikeRidesItselfAndEndsOnTheTimes) {
    GoToGrid({.Mode = "TimeAttack", .Riders = 3});
    // The first Enter leaves the grid and the second skips the intro.
    TapAndWait(Key::Enter);
    TapAndWait(Key::Enter);
    RunUntilState("Semaphore");
    ASSERT_TRUE(RunUntil([] { return IsShown<RollingStartViewController>(); }));
    EXPECT_FALSE(FindComponent<SemaphoreViewController>());
    const auto overlay = FindComponent<RollingStartViewController>();
    EXPECT_TRUE(RunUntil([&] { return overlay->canvasGroup->Alpha == 1.0f; }));
    RunUntilStart();
    // The overlay may already be destroyed at the start, which counts as invisible.
    EXPECT_EQ(overlay ? overlay->canvasGroup->Alpha : 0.0f, 0.0f);

    Human()->SetAIControlled(true);
    RunUntilResults(600);
    ASSERT_TRUE(RunUntil([] { return IsShown<TimeAttackRaceResultsViewController>(); }));
    const auto rows = FindComponents<TimeAttackRaceResultsItemViewController>();
    ASSERT_EQ(rows.size(), 3u);
    // The whole text has to match: a space, plus or minus, then minutes, seconds and thousandths,
    // as in " 01:23.456" or "+00:01.250". The digits are spelled out as ranges because the simpler
    // regex syntaxes that the test library may use have no shorthand for them in common.
    for (const auto& row : rows)
        EXPECT_THAT(row->TimeText->Text, testing::MatchesRegex(R"(( |\+|-)[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9])"));
}

// The race display is up while the bike rides itself, and its pause is Escape's as at any other time of the race.
TEST_F(RaceFlowTest, EscapePausesTheRollingStartAndEnterSkipsIt) {
    GoToGrid({.Mode = "TimeAttack", .Riders = 2});
    TapAndWait(Key::Enter);
    TapAndWait(Key::Enter);
    RunUntilState("Semaphore");
    ASSERT_TRUE(RunUntil([] { return IsShown<RollingStartViewController>(); }));
    // The view is looked up and used without a check in each round, which relies on the wait above
    // having found it.
    ASSERT_TRUE(RunUntil([] { return FindComponent<RollingStartViewController>()->canvasGroup->Alpha == 1.0f; }));

    TapAndWait(Key::Escape);
    ASSERT_TRUE(IsShown<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 0.0f);
    // The pause was opened before the race proper, so resuming must lead back into the rolling
    // start.
    EXPECT_NE(State()->State(), "Race");
    TapAndWait(Key::Escape); // resumes the rolling start
    EXPECT_FALSE(FindComponent<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 1.0f);

    TapAndWait(Key::Enter); // skips it
    // Skipping does not jump to the start but runs time thirty times as fast until it is reached,
    // and normal speed has to return there.
    EXPECT_EQ(Time::Scale(), 30.0f);
    RunUntilStart();
    EXPECT_FALSE(FindComponent<PauseViewController>());
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(RaceFlowTest, TheTutorialSlowsTheRaceForALessonAtEachOfItsCheckpoints) {
    GoToRace({.Mode = "Tutorial", .Riders = 1});
    RunUntilStart();
    Carry(HumanBike(), 30.0f);
    ASSERT_TRUE(RunUntil([] { return IsShown<ControlsTutorialViewController>(); }, 60.0));
    EXPECT_EQ(Time::Scale(), 0.25f);
    // The Ref serves to read the lesson's text and then to notice its end, as it turns false when
    // the view is destroyed.
    const auto lesson = FindComponent<ControlsTutorialViewController>();
    EXPECT_EQ(lesson->text->Text, LocalizationSystem::TextOrPlaceholder(ObjectId("Tutorial.Throttle")));

    // The key is held until the lesson has closed, as a single tap might be too short at a quarter
    // of the speed.
    Input::Script().Press(Key::Up);
    ASSERT_TRUE(RunUntil([&] { return !lesson; }, 5.0));
    Input::Script().Release(Key::Up);
    EXPECT_EQ(Time::Scale(), 1.0f);
    // The next checkpoint brings a new view, which has to be looked up again because the old Ref
    // is empty by now.
    ASSERT_TRUE(RunUntil([] { return IsShown<ControlsTutorialViewController>(); }, 60.0));
    EXPECT_EQ(FindComponent<ControlsTutorialViewController>()->text->Text,
              LocalizationSystem::TextOrPlaceholder(ObjectId("Tutorial.Brake")));
}

class RandomButtonsTest : public RaceFlowTest, public testing::WithParamInterface<const char*> {};

/// Ten minutes of keys, pad buttons and clicks at random, also during the transitions: the log stays clean, and
/// whenever nothing is moving every view takes input again.
TEST_P(RandomButtonsTest, NeverLeaveTheRaceWithoutAWayOn) {
    const RaceSetup setup{.Mode = GetParam(), .Riders = 3};
    GoToGrid(setup);
    Input::Script().PlugPad();
    // The seed is fixed, so a run that fails can be repeated with the same choices.
    RandomGenerator random(7);
    const Key keys[] = {Key::Enter, Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right, Key::P, Key::Space};
    const PadButton buttons[] = {PadButton::South, PadButton::East, PadButton::Start, PadButton::Up, PadButton::Down};
    // A view in transition ends the check with false, since its parts may be disabled for that
    // time. A disabled part in a view at rest means that the view no longer takes input. Empty
    // entries are skipped.
    const auto inputIsStuck = [] {
        for (const Ref<ViewController>& view : FindComponents<ViewController>()) {
            if (view->IsTransitioning())
                return false;
            for (const Ref<Component>& part : view->TransitionComponents)
                if (part && !part->IsEnabled())
                    return true;
        }
        return false;
    };
    // stuckSeconds goes up by one per step of 0.25 s and back to 0 as soon as input works, so the
    // limit of 8 means two seconds without a break.
    int stuckSeconds = 0, races = 0;
    for (double elapsed = 0.0; elapsed < 600.0; elapsed += 0.25) {
        // Of twelve equally likely picks, five are keys, three pad buttons, three clicks anywhere
        // in a window of 1280 by 720, and one is the pause request.
        if (const int pick = random.Range(0, 12); pick < 5)
            Tap(keys[random.Range(0, std::ssize(keys))]);
        else if (pick < 8)
            Tap(buttons[random.Range(0, std::ssize(buttons))]);
        else if (pick < 11)
            Input::Script().Click({random.Range(0.0f, 1280.0f), random.Range(0.0f, 720.0f)});
        else if (Human())
            Human()->RequestTogglePause(); // as the race display's pause button does
        // A quarter of a second is half of what TapAndWait allows, so many inputs land while views
        // are still moving.
        RunSeconds(0.25);
        // Between races the player, his vehicle and the race state may be missing, so each is
        // checked first. The handover waits for the state Race, which leaves the start procedure
        // to the random input.
        if (Human() && Human()->GetVehicle() && !Human()->PlayerState->IsAIControlled && State() &&
            State()->State() == "Race")
            Human()->SetAIControlled(true); // so that races end
        stuckSeconds = inputIsStuck() ? stuckSeconds + 1 : 0;
        ASSERT_LT(stuckSeconds, 8) << "at " << elapsed << " s";
        // Being back in the menu counts as one race, whether it was finished or quit. The next one
        // starts only when the travel is complete, and the time it takes to reach the grid is not
        // part of the 600 s.
        if (VKZMainGameState::Current() && TravelSystem::Instance()->IsTravelComplete()) {
            ++races;
            GoToGrid(setup);
        }
    }
    // Without a single return to the menu, the loop would have shown nothing about leaving a race.
    EXPECT_GT(races, 0);
}

// Each mode is a test of its own, as the modes differ in their start and in the views they open.
INSTANTIATE_TEST_SUITE_P(Modes, RandomButtonsTest, testing::Values("QuickRace", "TimeAttack", "Tutorial"));

} // namespace
} // namespace Orvo::VKZ
