// The race's screens around the start and the finish: the grid and the results, the start overlays, the controls,
// the tutorial's lessons, the minimap and the pause.
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/BikeRecords.h"
#include "db/GameModeConfs.h"
#include "db/RiderRecords.h"
#include "db/VKZTrackRecords.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/drawing/Image.h"
#include "race/providers/checkpoints/CheckpointDataProvider.h"
#include "support/Allocations.h"
#include "ui/RaceHudTest.h"
#include "ui/localization/LocalizedText.h"
#include "ui/racehud/ControlsTutorialViewController.h"
#include "ui/racehud/HUDControlsViewController.h"
#include "ui/racehud/Minimap.h"
#include "ui/racehud/PauseViewController.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "ui/racehud/StartOverlays.h"
#include "ui/racehud/StartingGridViewController.h"
#include "vehicle/input/BikeInputControllers.h"
#include "vehicle/input/BikeInputData.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::VKZ {
namespace {

using testing::ElementsAre;
using ViewState = ViewController::ViewState;

// Adds helpers that turn the rows of a list into plain vectors, so that a test can compare a whole
// column, the selection or the order of riders in one expectation.
class RaceViewsTest : public RaceHudTest {
public:
    // Gives the rows in the order of the list's bindings, cast to the row type that the test
    // names. The tests index them by place, so they depend on that order.
    template<class Item>
    static std::vector<Ref<Item>> Rows(const ListViewController& list) {
        std::vector<Ref<Item>> rows;
        for (const auto& [item, record] : list.ListItemsBindings())
            rows.push_back(item.As<Item>());
        return rows;
    }
    // The field is a pointer to a member that refers to a label. One declared in a base row type
    // works on derived rows too, as with PilotPositionText on the rows of a time attack.
    static std::vector<std::string> Texts(const auto& rows, auto field) {
        std::vector<std::string> texts;
        for (const auto& row : rows)
            texts.push_back(((*row).*field)->Text);
        return texts;
    }
    static std::vector<bool> Selection(const auto& rows) {
        std::vector<bool> selected;
        for (const auto& row : rows)
            selected.push_back(row->IsSelected);
        return selected;
    }
    static std::vector<ObjectId> Riders(const auto& rows) {
        std::vector<ObjectId> ids;
        for (const auto& row : rows)
            ids.push_back(row->Competitor->Id);
        return ids;
    }
    // Rivals count from 1, as SetUpRace numbers them: RivalId(1) is the first rival on the grid,
    // whichever slot the human has.
    ObjectId RivalId(int rival) const { return PlayerState::MakePlayerGUID(rival, true); }

    static SettingsData& Settings() { return *PlayerDataSystem::GetContainer<SettingsData>(); }
    // The views take up a new choice over the next frames, so the tests run two before they look.
    // Each test that changes the choice ends by going back to the keyboard.
    static void ChooseControls(std::string_view scheme) {
        Settings().SetValue(Assets().Load<ObjectIdSettingsVariable>("settings/variables#Controls"), ObjectId(scheme));
    }
};

TEST_F(RaceViewsTest, TheGridNamesTheCircuitAndListsTheRidersInGridOrderWithThePlayerSelected) {
    // Slot 1 puts the human second, so a selection that merely took the first or the last row
    // would be caught.
    SetUpRace(4, 1);
    const auto grid = Show<StartingGridViewController>("views/race/grid");
    // The rows are transparent until their pictures have arrived; half a second covers the loading
    // and the fade, so an opacity of exactly 1 can be expected below.
    RunSeconds(0.5);

    EXPECT_EQ(grid->CityNameText->Text, "Aldmere Park");
    EXPECT_EQ(grid->CountryNameText->Text, "Great Britain");
    EXPECT_TRUE(grid->CountryFlagImage->Sprite);
    const auto rows = Rows<StartingGridItemViewController>(*grid->StartingGridListViewController);
    EXPECT_THAT(Texts(rows, &StartingGridItemViewController::PilotPositionText), ElementsAre("1", "2", "3", "4"));
    ASSERT_EQ(rows[1]->Competitor->Id, HumanId());
    const auto& driver = *GameDBSystem::Instance()->DefaultDriver;
    EXPECT_EQ(rows[1]->PilotNumberText->Text, std::to_string(driver.RaceNumber));
    // Names are compared by text id and not by the words shown, so the check does not depend on
    // the language.
    EXPECT_EQ(rows[1]->PilotNameText->TextId(), driver.Pilot->LongName);
    EXPECT_EQ(rows[1]->BikeNameText->TextId(), driver.GetVehicle()->Name);
    EXPECT_THAT(Selection(rows), ElementsAre(false, true, false, false));
    for (const auto& row : rows) {
        EXPECT_EQ(row->CanvasGroup->Alpha, 1.0f);
        EXPECT_TRUE(row->BrandIcon->Sprite);
        EXPECT_EQ(row->BGImage->Sprite, row->IsSelected ? row->_SelectedSprite : row->_DeselectedSprite);
    }
    // If both plates were the same picture, the check in the loop above would pass whichever one a
    // row used.
    EXPECT_NE(rows[0]->_SelectedSprite, rows[0]->_DeselectedSprite);

    // Counting starts before the key is tapped, so the press must raise the event exactly once.
    EventCounter introFinished("events/commands#IntroFinished");

    Input::Script().Tap(Key::Enter);
    RunFrames(2);
    EXPECT_EQ(introFinished.Count, 1);
}

// A weekend's qualifying starts from a grid too, which says whose it is, as its results do.
TEST_F(RaceViewsTest, TheGridOfAQualifyingSaysSo) {
    SetUpRace(3, 0);
    const auto grid = Show<StartingGridViewController>("views/race/grid");
    EXPECT_EQ(grid->headingLabel->Text, "Starting grid");
    // The mode is changed between two openings, so the second heading is read from a grid that was
    // opened with the qualifying mode already set.
    Hud->DestroyView(grid);
    RunFrames(2);

    Race->GameModeConf = Assets().Load<DBGameModeConf>("database/modes#WeekendQualifying");
    EXPECT_EQ(Show<StartingGridViewController>("views/race/grid")->headingLabel->Text, "Qualifying");
}

// A circuit's file need not name a country.
TEST_F(RaceViewsTest, ACircuitWithoutACountryIsHeadedByItsNameAlone) {
    SetUpRace(3, 0);
    Race->Track.As<VKZDBTrack>()->Country = nullptr;
    // One result is enough here, as the test reads the headings of the results and not their rows.
    SetTimedResults({{HumanId(), 90.0}});
    const auto grid = Show<StartingGridViewController>("views/race/grid");
    const auto results = Show<RaceResultsViewController>("views/race/results_laps");
    RunSeconds(0.5);

    EXPECT_EQ(grid->CityNameText->Text, "Aldmere Park");
    EXPECT_EQ(grid->CountryNameText->Text, "");
    EXPECT_FALSE(grid->CountryFlagImage->IsEnabled());
    EXPECT_EQ(results->trackNameLabel->Text, "Aldmere Park");
    EXPECT_EQ(results->countryNameLabel->Text, "");
    EXPECT_FALSE(results->countryFlagImage->IsEnabled());
}

TEST_F(RaceViewsTest, ARowWhosePictureFailsToLoadIsShownWithoutIt) {
    SetUpRace(3, 0);
    // The human is in slot 0 with the default driver, so this breaks the picture of row 0. It has
    // to be done before the grid opens and its rows load their icons.
    GameDBSystem::Instance()->DefaultDriver->GetVehicle()->Brand->Icon = AssetReference("ui/brands/missing.png");
    const auto grid = Show<StartingGridViewController>("views/race/grid");
    RunSeconds(0.5);
    TakeErrors("missing.png");

    const auto rows = Rows<StartingGridItemViewController>(*grid->StartingGridListViewController);
    EXPECT_FALSE(rows[0]->BrandIcon->Sprite);
    // A failed picture must not hold the row back: it still fades in fully and gets its plate,
    // although it waits for its pictures before it appears.
    EXPECT_EQ(rows[0]->CanvasGroup->Alpha, 1.0f);
    EXPECT_EQ(rows[0]->BGImage->Sprite, rows[0]->_SelectedSprite);
}

TEST_F(RaceViewsTest, ARowSelectedBeforeItsPicturesArriveShowsNoPlateUntilTheyDo) {
    SetUpRace(3);
    // ShowView is called directly because Show would run three frames, in which the pictures could
    // arrive. The rows have to be seen before any frame has passed.
    const Ref<ViewController> grid = Hud->ShowView(Assets().Load<Template>("views/race/grid"), false);
    const auto rows =
        Rows<StartingGridItemViewController>(*grid.As<StartingGridViewController>()->StartingGridListViewController);
    // The human is last of three by default, so row 0 belongs to a rival and is selected by this
    // call alone.
    rows[0]->SetSelected(true);
    EXPECT_FALSE(rows[0]->BGImage->Sprite);
    EXPECT_EQ(rows[0]->CanvasGroup->Alpha, 0.0f);

    // The selection made before the pictures came has to be remembered, so that the row gets the
    // selected plate once they are there.
    RunSeconds(0.5);
    EXPECT_TRUE(rows[0]->BGImage->Sprite);
    EXPECT_EQ(rows[0]->BGImage->Sprite, rows[0]->_SelectedSprite);
}

TEST_F(RaceViewsTest, TheResultsFollowTheRaceAndLeaveTheUnclassifiedWithoutAPlace) {
    SetUpRace(4);
    // The finishing order differs from the grid's, with rival 2 ahead of rival 1, so rows listed
    // in grid order would fail. The two without a time keep the order in which they are given,
    // which puts the human last.
    SetTimedResults({{RivalId(2), 83.456}, {RivalId(1), 85.956}, {RivalId(3), -1}, {HumanId(), -1}});
    const auto results = Show<RaceResultsViewController>("views/race/results_time_attack");
    RunSeconds(0.5);

    const auto rows = Rows<TimeAttackRaceResultsItemViewController>(*results->RaceResultsListViewController);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_THAT(Riders(rows), ElementsAre(RivalId(2), RivalId(1), RivalId(3), HumanId()));
    EXPECT_THAT(Texts(rows, &RaceResultsItemViewController::PilotPositionText), ElementsAre("1", "2", "-", "-"));
    // The winner's 83.456 seconds read 1 minute 23.456, with a space where the others have a sign.
    // The second row is a gap: 85.956 - 83.456 = 2.500.
    EXPECT_THAT(Texts(rows, &TimeAttackRaceResultsItemViewController::TimeText),
                ElementsAre(" 01:23.456", "+00:02.500", "--:--.---", "--:--.---"));
    EXPECT_TRUE(rows[3]->IsSelected);
    EXPECT_EQ(results->trackNameLabel->Text, "Aldmere Park");

    // The player, last, is scrolled into view.
    const auto& list = *results->RaceResultsListViewController;
    // Both rectangles are in screen space, so they can be compared directly. The half unit allowed
    // below absorbs rounding in the layout and the scrolling.
    const Rect row = UI::Rectangle::Of(rows[3]->Owner()).ScreenRect();
    const Rect viewport = list.ScrollRect->ViewportRectangle().ScreenRect();
    EXPECT_GE(row.Min().y, viewport.Min().y - 0.5f);
    EXPECT_LE(row.Max().y, viewport.Max().y + 0.5f);
}

// A column that the heading opens and the rows leave blank reads as missing figures.
TEST_F(RaceViewsTest, TheResultsOfARaceOfLapsGiveTheWinnersTimeAndTheOthersGapsInTheColumnsOfTheHeading) {
    SetUpRace(3);
    RaceEventResults places;
    // A place of 0 stands for the unclassified rider, whose result gets neither a value nor a
    // time. SetTimedResults does not serve here: the value of these results is the place, and the
    // time is kept apart in RaceTime.
    for (const auto& [id, place, seconds] :
         {std::tuple(RivalId(1), 1, 90.0), std::tuple(HumanId(), 2, 91.5), std::tuple(RivalId(2), 0, 0.0)}) {
        const auto result = std::make_shared<LapsRaceEventResult>();
        result->Id = id;
        if (place > 0) {
            result->SetValue(place);
            result->RaceTime = TimeSpan::FromSeconds(seconds);
        }
        places.push_back(result);
    }
    Race->SetResults(places);
    const auto results = Show<RaceResultsViewController>("views/race/results_laps");
    RunSeconds(0.5);

    const auto rows = Rows<LapsRaceResultsItemViewController>(*results->RaceResultsListViewController);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_THAT(Texts(rows, &RaceResultsItemViewController::PilotPositionText), ElementsAre("1", "2", "-"));
    // The value decides the place and RaceTime the text: the human's gap is 91.5 - 90.0 = 1.5
    // seconds.
    EXPECT_THAT(Texts(rows, &LapsRaceResultsItemViewController::TimeText),
                ElementsAre(" 01:30.000", "+00:01.500", "--:--.---"));
    EXPECT_EQ(results->headingLabel->Text, "Results") << "a mode that names no heading keeps the results' own";
    const Ref<SceneObject> heading = results->Owner().FindChild("Body/Heading");
    ASSERT_TRUE(heading);
    // Lists the names of the active columns in order, so the comparison below catches a column
    // that is missing, extra or moved in a row as against the heading.
    const auto shown = [](const SceneObject& parent) {
        std::vector<std::string> names;
        for (const SceneObject& column : parent.Children())
            if (column.IsActive())
                names.push_back(column.Name());
        return names;
    };
    for (const auto& row : rows) {
        EXPECT_EQ(shown(row->Owner()), shown(*heading));
        // Hidden columns and those without a label are passed over; each label that is shown must
        // have some text, for the unclassified rider as well.
        for (const SceneObject& column : row->Owner().Children())
            if (const Ref<UI::Label> label = column.IsActive() ? column.GetComponent<UI::Label>() : nullptr)
                EXPECT_NE(label->Text, "") << column.Name();
    }
}

// The formatter is called directly on results made by hand, so this test sets up no race.
TEST_F(RaceViewsTest, TheTimeAttackRowGivesTheWinnersTimeAndTheOthersGaps) {
    // A time below 0 leaves the result without a value, as in SetTimedResults.
    const auto timed = [](ObjectId id, double seconds) {
        auto result = std::make_shared<TimeRaceEventResult>();
        result->Id = id;
        if (seconds >= 0.0)
            result->SetValue(TimeSpan::FromSeconds(seconds));
        return result;
    };
    const auto winner = timed(ObjectId("a"), 83.456);
    // Rider c has the winner's own time but is not the winner, so the text is still a gap, and a
    // gap of zero takes the minus sign. Rider d is 125 seconds behind, which reads as 2 minutes 5.
    // A result without a time, one of the base type and a null one all give dashes.
    const struct {
        std::shared_ptr<RaceEventResult> Result;
        std::string Text;
    } cases[] = {
        {winner, " 01:23.456"},
        {timed(ObjectId("b"), 85.956), "+00:02.500"},
        {timed(ObjectId("c"), 83.456), "-00:00.000"},
        {timed(ObjectId("d"), 83.456 + 125.0), "+02:05.000"},
        {timed(ObjectId("e"), -1), "--:--.---"},
        {std::make_shared<RaceEventResult>(), "--:--.---"},
        {nullptr, "--:--.---"},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(TimeAttackRaceResultsItemViewController::FormatResult(result.get(), winner.get()), text) << text;
}

TEST_F(RaceViewsTest, TheLightsFollowTheStartFromTheStateTheyAreOpenedIn) {
    SetUpRace(2);
    Semaphore& lights = *State->GetComponent<Semaphore>();
    // The state is set before the view opens, so the first check passes only if the view reads the
    // current state and does not just wait for the next change.
    lights.ChangeCurrentStatus(SemaphoreState::Progress);
    const auto view = Show<SemaphoreViewController>("views/race/start_lights");
    // The lit picture comes first in the pair and the unlit one second; {0, 1} therefore means
    // that the lights are there but not lit.
    const auto alphas = [&] { return std::pair(view->semaphoreOn->Alpha, view->semaphoreOff->Alpha); };
    EXPECT_EQ(alphas(), std::pair(1.0f, 1.0f));

    // Show comes round again after Hide and NONE, so the view must also recover from having been
    // hidden.
    const std::pair<SemaphoreState, std::pair<float, float>> steps[] = {
        {SemaphoreState::Show, {0, 1}}, {SemaphoreState::Progress, {1, 1}}, {SemaphoreState::ShutDown, {0, 1}},
        {SemaphoreState::Hide, {0, 0}}, {SemaphoreState::NONE, {0, 0}},     {SemaphoreState::Show, {0, 1}},
    };
    for (const auto& [state, expected] : steps) {
        lights.ChangeCurrentStatus(state);
        EXPECT_EQ(alphas(), expected) << static_cast<int>(state);
    }

    Hud->DestroyView(view);
    RunFrames();
    // The lights outlive the view. A change after its destruction must not reach it, and the
    // reference to it must have become empty.
    lights.ChangeCurrentStatus(SemaphoreState::Progress);
    EXPECT_FALSE(view);
}

TEST_F(RaceViewsTest, TheRollingStartIsShownWhileTheBikeRidesItself) {
    SetUpRace(1);
    RollingStart& start = *State->GetComponent<RollingStart>();
    const auto view = Show<RollingStartViewController>("views/race/rolling_start");
    EXPECT_EQ(view->canvasGroup->Alpha, 0.0f);
    // AutoDrive comes twice, so the overlay has to return after ShutDown, and both ShutDown and
    // Finished have to take it away.
    for (const auto& [state, alpha] :
         {std::pair(RollingStartState::AutoDrive, 1.0f), std::pair(RollingStartState::ShutDown, 0.0f),
          std::pair(RollingStartState::AutoDrive, 1.0f), std::pair(RollingStartState::Finished, 0.0f)}) {
        start.ChangeCurrentStatus(state);
        EXPECT_EQ(view->canvasGroup->Alpha, alpha);
    }
}

TEST_F(RaceViewsTest, ChangingTheControlsWhileRacingSwapsTheLayoutAndTheBikeFollowsIt) {
    SetUpRace(1);
    const auto controls = Show<HUDControlsViewController>("views/race/controls");
    // This part of the bike holds a reference to the input data it reads. The test follows that
    // reference to see which layout drives the bike.
    const auto raw = Bike->GetComponentInChildren<HandlebarRawInputModifier>(true);
    const Ref<SceneObject> keyboard = controls->currentControl;
    ASSERT_TRUE(keyboard);
    // The input data sits on the layout's own object, so comparing the owner's address shows that
    // the bike reads from this very layout.
    EXPECT_EQ(&raw->BikeInputData->Owner(), keyboard.Get());
    Input::Script().Press(Key::Up);
    RunSeconds(0.5);
    EXPECT_GT(Bike->InputController->GetThrottle(), 0.9f);
    Input::Script().Release(Key::Up);

    ChooseControls("buttons");
    RunFrames(2);
    // Swapping destroys the old layout, which empties the reference kept from before.
    EXPECT_FALSE(keyboard);
    ASSERT_TRUE(controls->currentControl);
    EXPECT_EQ(&raw->BikeInputData->Owner(), controls->currentControl.Get());
    // The pedals say what they are, not only which way their arrows point.
    for (const std::string pedal : {"Throttle", "Brake"}) {
        const Ref<SceneObject> caption = controls->currentControl->FindChild(pedal + "/Caption");
        ASSERT_TRUE(caption) << pedal;
        std::string text = caption->GetComponent<UI::Label>()->Text;
        // The caption is compared without regard to case, so "THROTTLE" and "Throttle" both pass.
        // The characters go through unsigned char because tolower is undefined for negative
        // values.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string expected = pedal;
        expected[0] = static_cast<char>(std::tolower(expected[0]));
        EXPECT_EQ(text, expected);
    }
    // Its pad takes the mouse as it would a thumb.
    const Rect throttle = UI::Rectangle::Of(*controls->currentControl->FindChild("Throttle")).ScreenRect();
    // The pointer is moved before the button goes down, so that the press begins on the pad.
    Input::Script().MoveMouse(throttle.Center());
    Input::Script().Set(MouseButton::Left, true);
    RunSeconds(0.5);
    EXPECT_GT(Bike->InputController->GetThrottle(), 0.9f);
    Input::Script().Set(MouseButton::Left, false);
    RunSeconds(0.5);
    // Letting go has to bring the throttle to exactly zero, with nothing left over from the pad.
    EXPECT_EQ(Bike->InputController->GetThrottle(), 0.0f);

    // With no layout for the choice, the bike keeps the one it had.
    const Ref<Brightwhirl::Handlebar::BikeInputData> buttons = raw->BikeInputData;
    ChooseControls("telepathy");
    RunFrames(2);
    EXPECT_FALSE(controls->currentControl);
    EXPECT_EQ(raw->BikeInputData, buttons);

    Hud->DestroyView(controls);
    RunFrames(2);
    ChooseControls("keyboard");
    RunFrames(2);
}

// Whatever the layout, every control at hand rides: the keys and a pad beside the touch layouts, whose steering would
// otherwise hold the bar straight, and the mouse and a finger on the touch buttons beside the keys' layout, where a
// finger's first press rides before the buttons are drawn.
TEST_F(RaceViewsTest, KeysAPadTheMouseAndAFingerRideUnderEveryLayout) {
    SetUpRace(1);
    // The pad is plugged in before the controls open and stays for the whole test, since one of
    // the ways below pulls its trigger.
    Input::Script().PlugPad();
    const auto controls = Show<HUDControlsViewController>("views/race/controls");
    // The pad is looked up again at each use, because a change of layout replaces the objects. The
    // search starts at the view, so it finds the pad in the chosen layout as well as in the one
    // beside it.
    const auto throttlePad = [&] {
        for (const Ref<Brightwhirl::Handlebar::MouseHandler>& pad :
             controls->Owner().GetComponentsInChildren<Brightwhirl::Handlebar::MouseHandler>())
            if (pad->Owner().Name() == "Throttle")
                return UI::Rectangle::Of(pad->Owner()).ScreenRect().Center();
        // ADD_FAILURE is used since a fatal assertion needs a function that returns void, and this
        // one returns a point.
        ADD_FAILURE() << "no throttle on the screen";
        return Vec2();
    };
    // One way to work the throttle. Hold(true) presses and Hold(false) lets go, so the loop below
    // can treat keys, triggers and pointers alike.
    struct Way {
        std::string_view Name;
        std::function<void(bool down)> Hold;
    };
    const Way ways[] = {
        {"key", [](bool down) { Input::Script().Set(Key::Up, down); }},
        {"pad", [](bool down) { Input::Script().Set(PadAxis::RightTrigger, down ? 1.0f : 0.0f); }},
        {"finger", [&](bool down) { down ? Input::Script().TouchDown(1, throttlePad()) : Input::Script().TouchUp(1); }},
        {"mouse",
         [&](bool down) {
             // The position is needed for the press alone; on release the pointer is still over
             // the pad.
             if (down)
                 Input::Script().MoveMouse(throttlePad());
             Input::Script().Set(MouseButton::Left, down);
         }},
    };
    // A pad that a pointer holds lights up, and goes dark again as it lets go.
    const auto lit = [&] {
        for (const Ref<Brightwhirl::Handlebar::MouseHandler>& pad :
             controls->Owner().GetComponentsInChildren<Brightwhirl::Handlebar::MouseHandler>())
            if (pad->Owner().Name() == "Throttle")
                return pad->pressedGraphic && pad->pressedGraphic->GetColor() == Color(pad->pressedColor);
        return false;
    };
    // Three layouts by four ways give twelve combinations, and the trace names the one that
    // failed.
    for (const std::string_view layout : {"keyboard", "buttons", "tilt"}) {
        ChooseControls(layout);
        RunFrames(2);
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(layout) + ", " + std::string(way.Name));
            way.Hold(true);
            RunSeconds(0.5);
            EXPECT_GT(Bike->InputController->GetThrottle(), 0.9f);
            // The pad lights for pointers and must stay dark when a key or the trigger gives the
            // throttle.
            EXPECT_EQ(lit(), way.Name == "finger" || way.Name == "mouse");
            way.Hold(false);
            RunSeconds(0.5);
            // The throttle has to be back at zero before the next way is tried, or that way could
            // pass on what this one left behind.
            EXPECT_EQ(Bike->InputController->GetThrottle(), 0.0f);
            EXPECT_FALSE(lit());
        }
        SCOPED_TRACE(layout);
        Input::Script().Press(Key::Right);
        RunSeconds(0.5);
        EXPECT_GT(Bike->InputController->GetSteer(), 0.5f);
        Input::Script().Release(Key::Right);
        // Gives the steering time to settle before the next layout is chosen.
        RunSeconds(0.5);
    }
    ChooseControls("keyboard");
    RunFrames(2);
}

// Beside the keys' layout the touch buttons are drawn while a pointer is in use, and while it is down on the screen.
TEST_F(RaceViewsTest, TheTouchButtonsBesideTheKeysAreDrawnWhileAPointerIsInUse) {
    SetUpRace(1);
    const auto controls = Show<HUDControlsViewController>("views/race/controls");
    // The view keeps a second layout beside the chosen one, so with the keys chosen this is the
    // touch layout.
    ASSERT_TRUE(controls->alongsideControl);
    const Ref<SceneObject> throttle = controls->alongsideControl->FindChild("Throttle");
    ASSERT_TRUE(throttle);
    // The opacity of the button's picture: 0 while it is not drawn, 1 when it is fully there.
    const auto drawn = [&] { return throttle->GetComponent<UI::Image>()->FadeColor().A; };
    // A key is used first, so the check starts from a state in which no pointer is in use.
    Input::Script().Tap(Key::Up);
    RunSeconds(0.5);
    EXPECT_EQ(drawn(), 0.0f);

    Input::Script().MoveMouse(UI::Rectangle::Of(*throttle).ScreenRect().Center());
    Input::Script().Set(MouseButton::Left, true);
    RunSeconds(0.5);
    EXPECT_EQ(drawn(), 1.0f);
    Input::Script().Tap(Key::Right); // steering by keys meanwhile
    RunSeconds(0.5);
    EXPECT_EQ(drawn(), 1.0f);
    // The mouse has let go, so a key tap now hides the buttons, where the tap above, made with the
    // mouse still down, did not.
    Input::Script().Set(MouseButton::Left, false);
    Input::Script().Tap(Key::Up);
    RunSeconds(0.5);
    EXPECT_EQ(drawn(), 0.0f);

    // The keys' own layout beside a touch one draws nothing.
    ChooseControls("buttons");
    RunFrames(2);
    ASSERT_TRUE(controls->alongsideControl);
    EXPECT_TRUE(controls->alongsideControl->GetComponentsInChildren<UI::Graphic>().empty());
    ChooseControls("keyboard");
    RunFrames(2);
}

// Each test here starts with the human alone in the race and the controls on the screen, so that
// scripted keys reach the bike as they do in play.
class TutorialTest : public RaceViewsTest {
public:
    void SetUp() override {
        SetUpRace(1);
        Show<HUDControlsViewController>("views/race/controls");
    }

    /// Shows the lesson of that checkpoint. The bike here has no aids, so the lessons' actions on them are left out.
    Ref<ControlsTutorialViewController> ShowLesson(int checkpoint, std::optional<float> holdTime = {}) {
        // The number of checkpoints passed picks the lesson: 1 plays the first phase, at index 0.
        // It has to be set before the view opens.
        Tutorial().GetData(Bike)->NumberOfCheckpoints = checkpoint;
        const Asset<Template> lesson = Assets().Load<Template>("views/race/tutorial");
        // The phase is changed on the template, before Show loads the same address and makes the
        // view from it. A checkpoint without a phase throws here.
        auto& phase = lesson->GetComponent<ControlsTutorialViewController>()->phaseConfigs.at(checkpoint - 1);
        phase.executeOnExit = {};
        // With no time given, the lesson keeps the hold time of its template.
        if (holdTime)
            phase.holdTime = *holdTime;
        return Show<ControlsTutorialViewController>("views/race/tutorial");
    }
    // The name is that of the child under Providers in the state that SetUpRace spawns.
    CheckpointDataProvider& Tutorial() { return *State->GetRaceDataProvider<CheckpointDataProvider>("Tutorial"); }
};

TEST_F(TutorialTest, ALessonClosesOnceItsActionIsHeldForItsTimeInRealTimeAndEmptiesWhenLetGo) {
    // At a quarter of the speed, 1.3 seconds of holding are just 0.325 of game time. The lesson of
    // 1 second can close below only if it counts real time.
    Time::SetScale(0.25f);
    const auto lesson = ShowLesson(1, 1.0f);
    EventCounter learnt("events/commands#LessonLearnt");
    EXPECT_EQ(lesson->text->Text, LocalizationSystem::TextOrPlaceholder(ObjectId("Tutorial.Throttle")));

    Input::Script().Press(Key::Up);
    // About 0.6 of the bar should be full by now; the check asks for half of that, to leave room
    // for the frames before the press counts.
    RunSeconds(0.6);
    EXPECT_GT(lesson->holdFillImage->FillAmount, 0.3f);
    Input::Script().Release(Key::Up);
    RunSeconds(0.3);
    EXPECT_EQ(lesson->holdFillImage->FillAmount, 0.0f);
    EXPECT_EQ(learnt.Count, 0);

    // The second hold starts from nothing: 0.9 seconds are not enough and 1.3 are. Had the first
    // 0.6 been kept, the lesson would have closed before the check at 0.9.
    Input::Script().Press(Key::Up);
    RunSeconds(0.9);
    EXPECT_EQ(learnt.Count, 0);
    RunSeconds(0.4);
    EXPECT_EQ(learnt.Count, 1);
    // The view may already be gone or still be fading out, depending on the frames run; both count
    // as closed.
    EXPECT_TRUE(!lesson || lesson->State() != ViewState::Shown);
    // The action is still held while the lesson fades: it closes only once.
    RunSeconds(0.5);
    EXPECT_EQ(learnt.Count, 1);
    Input::Script().Release(Key::Up);
    // The scale is set through a static call and not on the lesson, so it has to be put back
    // explicitly.
    Time::SetScale(1.0f);
}

TEST_F(TutorialTest, ALessonWaitsWhileTheGameIsPaused) {
    ShowLesson(1, 0.5f);
    EventCounter learnt("events/commands#LessonLearnt");
    // A scale of zero is what the lesson takes for a pause. The key is then held for a second,
    // twice the time needed, and must count for nothing. It stays down when time resumes, and that
    // hold completes the lesson.
    Time::SetScale(0.0f);
    Input::Script().Press(Key::Up);
    RunSeconds(1);
    EXPECT_EQ(learnt.Count, 0);
    Time::SetScale(1.0f);
    RunSeconds(1);
    EXPECT_EQ(learnt.Count, 1);
    Input::Script().Release(Key::Up);
}

TEST_F(TutorialTest, EachCheckpointPlaysItsOwnLessonAndOnlyARightwardSteerCountsAsTurning) {
    const auto brake = ShowLesson(2);
    EXPECT_EQ(brake->text->Text, LocalizationSystem::TextOrPlaceholder(ObjectId("Tutorial.Brake")));
    // No hold time was passed to ShowLesson, so this one comes from the template.
    EXPECT_EQ(brake->currentHoldTime, 1.0f);
    Hud->DestroyView(brake);
    RunFrames();

    const auto steer = ShowLesson(3);
    EventCounter learnt("events/commands#LessonLearnt");
    // Left and right are each held for 1.5 seconds. The right one completes the lesson, so the
    // time is long enough, and the zero after the left one is due to the direction.
    Input::Script().Press(Key::Left);
    RunSeconds(1.5);
    EXPECT_EQ(steer->elapsedHoldTime, 0.0f);
    Input::Script().Release(Key::Left);
    Input::Script().Press(Key::Right);
    RunSeconds(1.5);
    Input::Script().Release(Key::Right);
    EXPECT_EQ(learnt.Count, 1);
}

TEST_F(TutorialTest, ALessonWithoutAHoldTimeIsFullAtOnceAndACheckpointWithoutOneIsAnError) {
    // With a hold time of zero a plain elapsed / hold would be 0 / 0, so the share has to be given
    // as full without dividing.
    const auto lesson = ShowLesson(1, 0.0f);
    EXPECT_EQ(lesson->HoldShare(), 1.0f);
    Hud->DestroyView(lesson);
    RunFrames();

    // The count is set directly because ShowLesson would itself throw, at index 3, before the view
    // was asked for. The exception has to come from opening the view.
    Tutorial().GetData(Bike)->NumberOfCheckpoints = 4;
    EXPECT_THROW(Hud->ShowView(Assets().Load<Template>("views/race/tutorial"), false), std::out_of_range);
}

TEST_F(RaceViewsTest, ThePauseShowsTheDownloadsBesideItsButtons) {
    SetUpRace(1);
    const auto pause = Show<PauseViewController>("views/race/pause");
    RunSeconds(0.5);
    // The test opens the pause alone, so the pause must have brought up the widget by itself.
    EXPECT_EQ(pause->downloadWidget->State(), ViewState::Shown);
    // The HUD must also know the widget by its id, and as the same view, not a second copy.
    EXPECT_EQ(Hud->GetViewById(ObjectId("PauseDownloads")), pause->downloadWidget);
}

TEST_F(RaceViewsTest, TheMinimapWaitsForThePreRaceAndThenFollowsTheBikeKeepingItsOwnHeightAndTilt) {
    SetUpRace(1);
    // The height of 50 and the tilts of 10 and 5 differ from the poses given to the bike below, so
    // a value copied from the bike would show.
    const Ref<Velmora::Minimap> rig = Spawn<Velmora::Minimap>(R"(
        position: [0, 50, 0]
        rotation: [10, 0, 5]
        Minimap:
          preRaceGSChangedEvent: events/race#StatePreRace
          spriteReference: tracks/aldmere/minimap.png
          dotReference: ui/icons/marker.png
          mapRenderer: Map
          dotRenderer: Dot
        children: {Map: {SpriteRenderer: {}}, Dot: {SpriteRenderer: {}}})");
    EXPECT_FALSE(rig->IsEnabled());
    // The map is transparent until its picture has loaded, so no blank square is seen.
    EXPECT_EQ(rig->mapRenderer->Tint.A, 0.0f);
    // The pictures load and take their colours while the rig is still disabled; what waits for the
    // pre-race is the following.
    RunFrames(3);
    EXPECT_TRUE(rig->mapRenderer->Picture);
    EXPECT_EQ(rig->mapRenderer->Tint, Color::White);
    EXPECT_EQ(rig->dotRenderer->Tint, Color(1, 0, 0, 1));

    RigidBody& body = *Bike->BikeController->RigidBody;
    // The bike is moved before the event, and the rig must stay at 0 although the bike is now near
    // x = 30.
    body.Teleport({30, 1, -20}, Math::Euler(0, 90, 0));
    RunFrames(2);
    EXPECT_EQ(rig->GetTransform().Position().x, 0.0f);

    // Raising the event enables the rig within the call, with no frame in between.
    Assets().Load<GameStateChangedEvent>("events/race#StatePreRace")->Raise("PreRace");
    EXPECT_TRUE(rig->IsEnabled());
    // Up a slope, leaning into a turn.
    body.Teleport({60, 12, -20}, Math::Euler(-15, 120, 30));
    RunFrames(2);
    const Transform& placed = rig->GetTransform();
    // Compared with where the bike is now and not with the 60 and -20 it was sent to, since
    // physics may have moved it in the two frames.
    EXPECT_NEAR(placed.Position().x, Bike->GetTransform().Position().x, 0.01f);
    EXPECT_NEAR(placed.Position().z, Bike->GetTransform().Position().z, 0.01f);
    EXPECT_EQ(placed.Position().y, 50.0f);
    const Vec3 angles = placed.EulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 0.01f);
    EXPECT_NEAR(angles.z, 5.0f, 0.01f);
    // The expected turn comes from the bike's forward direction laid flat: atan2(x, z) is 0
    // degrees towards +z and 90 towards +x. The slope and the lean must not get into it.
    const Vec3 heading = Bike->GetTransform().Forward();
    EXPECT_NEAR(angles.y, Math::RadToDeg * std::atan2(heading.x, heading.z), 0.01f);
}

TEST_F(TutorialTest, ALessonAndTheMinimapAllocateNothingFromFrameToFrame) {
    // A hold time of 100 seconds keeps the lesson open and filling for the whole of the
    // measurement.
    const auto lesson = ShowLesson(1, 100.0f);
    const Ref<Velmora::Minimap> rig = Spawn<Velmora::Minimap>(R"(
        Minimap: {preRaceGSChangedEvent: events/race#StatePreRace, mapRenderer: Map, dotRenderer: Dot}
        children: {Map: {SpriteRenderer: {}}, Dot: {SpriteRenderer: {}}, Camera: {Camera: {enabled: false}}})");
    const auto screen = Spawn<Velmora::MinimapScreen>(R"(
        base: ui/canvas
        children: {Picture: {Rectangle: {Size: [180, 180]}, RawImage: {}, MinimapScreen: {Picture: .}}})");
    Assets().Load<GameStateChangedEvent>("events/race#StatePreRace")->Raise("PreRace");
    Input::Script().Press(Key::Up);
    // Half a second of ordinary frames lets whatever is allocated on first use happen before the
    // count is taken.
    RunSeconds(0.5);
    // The lesson must be filling and the rig following, or the loop below would measure objects
    // that do nothing.
    ASSERT_GT(lesson->elapsedHoldTime, 0.0f);
    ASSERT_TRUE(rig->IsEnabled());

    // The per-frame methods are called directly, so allocations made elsewhere in a frame do not
    // count. A single allocation in the 100 rounds breaks the equality below.
    const size_t before = AllocationCount();
    for (int frame = 0; frame < 100; ++frame) {
        lesson->OnFrame();
        rig->OnLateFrame();
        screen->OnLateFrame();
    }
    EXPECT_EQ(AllocationCount(), before);
    Input::Script().Release(Key::Up);
}

TEST_F(RaceViewsTest, WithoutAHumanAtThePreRaceTheMinimapStaysOff) {
    SetUpRace(1);
    // SetUpRace registered the human here. Clearing the list before the event leaves the minimap
    // with no one to follow when it looks for a player.
    SceneSystem::Instance()->PlayerControllers.clear();
    const Ref<Velmora::Minimap> rig = Spawn<Velmora::Minimap>(R"(
        Minimap: {preRaceGSChangedEvent: events/race#StatePreRace, mapRenderer: Map, dotRenderer: Dot}
        children: {Map: {SpriteRenderer: {}}, Dot: {SpriteRenderer: {}}})");
    Assets().Load<GameStateChangedEvent>("events/race#StatePreRace")->Raise("PreRace");
    RunFrames();
    // The event was raised as in the other tests, so it is the missing human that keeps the rig
    // disabled and without a bike.
    EXPECT_FALSE(rig->IsEnabled());
    EXPECT_FALSE(rig->bike);
}

} // namespace
} // namespace Orvo::VKZ
