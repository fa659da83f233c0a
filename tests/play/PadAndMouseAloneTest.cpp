// Every screen of the menu worked by a pad alone, through the game's own SDL input device and a virtual pad that it
// meets as a plugged-in one: each screen opens by the pad, and B leaves it; a pad pulled out and plugged in again on a
// screen is picked up at once. And the same screens worked by the mouse alone.
#include "career/menu/VKZMainPlayerState.h"
#include "platform/input/SdlInputDevice.h"
#include "play/PlayTest.h"
#include "play/VirtualPad.h"
#include "screens/championship/ChampionshipSelectionViewController.h"
#include "screens/settings/SettingsScreens.h"
#include "support/race/MainMenuEntries.h"

namespace Orvo::VKZ {
namespace {

class PadAloneTest : public PlayTest {
public:
    PadAloneTest() { Runtime::Install<Input>(MakeSdlInputDevice()); }

    void Press(SDL_GameControllerButton button, double seconds = 0.3) {
        Pad->Tap(button, [this] { RunFrames(); });
        RunSeconds(seconds);
    }
    /// B, and the screen that it leads back to.
    template<std::derived_from<ViewController> View>
    void BackTo() {
        Press(SDL_CONTROLLER_BUTTON_B);
        RunUntilShown<View>(10.0);
    }

    std::optional<VirtualPad> Pad{std::in_place};
};

TEST_F(PadAloneTest, EveryScreenOfTheMenuOpensByThePadAndBLeavesIt) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return Input::HasPad(); }, 1.0)) << "the game did not meet the pad";
    RunUntilShown<GdprPermissionsViewController>();
    Press(SDL_CONTROLLER_BUTTON_A);

    for (const MainMenuEntry& entry : MainMenuEntries()) {
        SCOPED_TRACE(entry.Name);
        RunUntilShown<MainMenuViewController>();
        if (entry.Name != MainMenuEntries().front().Name) // from the entry that the menu opens on again
            Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0.1);
        ASSERT_EQ(Focused(), entry.Name);
        Press(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(RunUntil([&] { return entry.IsShown(); }, 20.0)) << entry.StateOfScreen();
        RunFrames(2);
        if (entry.Name == "QuickRace") { // on through the rider and the circuit to the race's set-up, and back
            Press(SDL_CONTROLLER_BUTTON_A);
            RunUntilShown<SelectTrackViewController>();
            Press(SDL_CONTROLLER_BUTTON_A);
            RunUntilShown<RaceSetupSummaryViewController>();
            BackTo<SelectTrackViewController>();
            BackTo<SelectDriverViewController>();
        } else if (entry.Name == "Settings") { // into each of its pages in turn, and back to the page left by
            const std::pair<std::string_view, bool (*)()> pages[] = {
                {"General", IsShown<GeneralSettingsViewController>},
                {"Audio", IsShown<AudioSettingsViewController>},
                {"Controls", IsShown<ControlsSettingsViewController>},
                {"Assists", IsShown<DriveAssistsViewController>}};
            for (const auto& [page, isShown] : pages) {
                if (page != pages[0].first)
                    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0.1);
                ASSERT_EQ(Focused(), page);
                Press(SDL_CONTROLLER_BUTTON_A);
                ASSERT_TRUE(RunUntil(isShown, 20.0)) << page;
                BackTo<SettingsViewController>();
                RunFrames(2);
                EXPECT_EQ(Focused(), page) << "Back from " << page;
            }
        }
        BackTo<MainMenuViewController>();
    }
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

TEST_F(PadAloneTest, APadPulledOutAndPluggedInAgainOnAScreenIsPickedUpAtOnce) {
    Boot();
    RunUntilShown<GdprPermissionsViewController>();
    Press(SDL_CONTROLLER_BUTTON_A);
    RunUntilShown<MainMenuViewController>();
    Press(SDL_CONTROLLER_BUTTON_A);
    RunUntilShown<SelectDriverViewController>();

    Pad->Unplug();
    RunFrames();
    EXPECT_FALSE(Input::HasPad());
    Pad->Plug();
    RunFrames();
    EXPECT_TRUE(Input::HasPad());
    const VKZMainPlayerState& player = *VKZMainPlayerState::OfLocalHuman();
    const Asset<VKZDBDriver> first = player.CurrentDriver;
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0.8);
    EXPECT_NE(player.CurrentDriver, first) << "the pad plugged in again did not move to the next rider";

    // A second pad beside it works too, and pulling the first leaves the second in charge.
    VirtualPad second;
    RunFrames();
    Pad.reset();
    RunFrames();
    EXPECT_TRUE(Input::HasPad());
    second.Tap(SDL_CONTROLLER_BUTTON_B, [this] { RunFrames(); });
    EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0)) << "B of the second pad";
}

class MouseAloneTest : public PlayTest {
public:
    /// Clicks the middle of the object at that path below the screen that is up, and lets the game answer.
    template<std::derived_from<ViewController> View>
    void ClickOn(std::string_view path) {
        const Ref<View> view = RunUntilShown<View>(20.0);
        ASSERT_TRUE(view);
        const Ref<SceneObject> target = view->Owner().FindChild(path);
        ASSERT_TRUE(target) << "no " << path << " below " << view->Describe();
        Input::Script().Click(UI::Rectangle::Of(*target).ScreenRect().Center());
        RunSeconds(0.3);
    }
};

TEST_F(MouseAloneTest, EveryScreenOfTheMenuOpensByAClickAndItsBackLeavesIt) {
    Boot();
    ClickOn<GdprPermissionsViewController>("Box/Buttons/Accept");
    for (const MainMenuEntry& entry : MainMenuEntries()) {
        SCOPED_TRACE(entry.Name);
        ClickOn<MainMenuViewController>("Entries/" + std::string(entry.Name));
        ASSERT_TRUE(RunUntil([&] { return entry.IsShown(); }, 20.0)) << entry.StateOfScreen();
        if (entry.Name == "QuickRace") {
            ClickOn<SelectDriverViewController>("Footer/Continue");
            ClickOn<SelectTrackViewController>("Footer/Continue");
            ClickOn<RaceSetupSummaryViewController>("Footer/Back");
            ClickOn<SelectTrackViewController>("Footer/Back");
            ClickOn<SelectDriverViewController>("Footer/Back");
        } else if (entry.Name == "Settings") {
            ClickOn<SettingsViewController>("Body/Pages/General");
            ClickOn<GeneralSettingsViewController>("Footer/Back");
            ClickOn<SettingsViewController>("Footer/Back");
        } else {
            const Ref<ViewController> screen = entry.FindScreen();
            const Ref<SceneObject> back = screen->Owner().FindChild("Footer/Back");
            ASSERT_TRUE(back) << "no Back below " << screen->Describe();
            Input::Script().Click(UI::Rectangle::Of(*back).ScreenRect().Center());
            RunSeconds(0.3);
        }
        EXPECT_TRUE(RunUntil([] { return IsShown<MainMenuViewController>(); }, 10.0)) << "Back did not lead home";
    }
    TakeWarnings("attempting on demand download"); // the garage's and the shop's pictures, on their first showing
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ
