// The fixture of tests that play the whole game as it ships, packed content and local services included, through its
// menus, by scripted keys.
#pragma once

#include "app/Launch.h"
#include "career/rewards/SessionRewards.h"
#include "platform/input/Input.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/layout/Rectangle.h"
#include "screens/championship/ChampionshipMainViewController.h"
#include "screens/championship/ChampionshipRoundViewController.h"
#include "screens/championship/ChampionshipSelectionViewController.h"
#include "screens/rewards/QuestListViews.h"
#include "screens/rewards/RewardsPresentationViews.h"
#include "screens/selection/SelectDriverViewController.h"
#include "screens/selection/SelectTrackViewController.h"
#include "screens/setup/RaceSetupSummaryViewController.h"
#include "screens/shell/LegalScreens.h"
#include "support/game/RaceTest.h"
#include "support/race/MainMenuEntries.h"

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
    /// The name of the object that has the focus; empty when none has.
    static std::string Focused() {
        const Ref<SceneObject> focus = UI::EventSystem::Current()->Selected();
        return focus ? focus->Name() : std::string();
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
    /// Clicks the object at that path below the view, and lets the game answer for a while.
    void ClickOn(const ViewController& view, std::string_view path) {
        const Ref<SceneObject> target = view.Owner().FindChild(path);
        ASSERT_TRUE(target) << "no " << path << " below " << view.Describe();
        Input::Script().Click(UI::Rectangle::Of(*target).ScreenRect().Center());
        RunSeconds(0.5);
    }
    /// From the main menu, by keys, to the standings of the running championship, or of a new one with the rider on
    /// show.
    void OpenTheChampionship() {
        EnterTheMenu();
        RunUntilShown<MainMenuViewController>();
        FocusTheMainMenuEntry("Championship");
        Tap(Key::Enter);
        RunUntilShown<ChampionshipSelectionViewController>();
        Tap(Key::Enter);
        const bool arrived = RunUntil(
            [] { return IsShown<SelectDriverViewController>() || IsShown<ChampionshipMainViewController>(); }, 30.0);
        ASSERT_TRUE(arrived) << "the world series led nowhere";
        if (IsShown<SelectDriverViewController>())
            Tap(Key::Enter);
        RunUntilShown<ChampionshipMainViewController>();
    }
    /// From the standings, by Return, to the round that is next; none if it did not come.
    Ref<ChampionshipRoundViewController> EnterTheRound() {
        Tap(Key::Enter);
        return RunUntilShown<ChampionshipRoundViewController>();
    }
    /// The game started anew on the same folders and the same database, with the shipped content, and booted.
    void BootAgain() {
        Restart();
        Open(1);
        Boot();
    }
    /// With a pad plugged in, from the boot past the question of a first start to the main menu, by the pad alone.
    void EnterTheMenuByPad() {
        Input::Script().PlugPad();
        Boot();
        const auto arrived = [] {
            return IsShown<GdprPermissionsViewController>() || IsShown<MainMenuViewController>();
        };
        ASSERT_TRUE(RunUntil(arrived, 30.0));
        if (IsShown<GdprPermissionsViewController>())
            PressPad(PadButton::South);
        RunUntilShown<MainMenuViewController>();
    }
    /// Taps the pad's button and lets the game answer for a while.
    void PressPad(PadButton button, double seconds = 0.5) {
        Input::Script().Tap(button);
        RunSeconds(seconds);
    }
    /// Up or down the main menu's entries by keys, from the control that has the focus to the entry of that name.
    void FocusTheMainMenuEntry(std::string_view name) {
        const auto place = [](std::string_view entry) {
            const auto& entries = MainMenuEntries();
            return std::ranges::find(entries, entry, &MainMenuEntry::Name) - entries.begin();
        };
        // The footer, below the entries, counts as past the last.
        for (int i = 0; i < 12 && Focused() != name; ++i)
            Tap(place(Focused()) > place(name) ? Key::Up : Key::Down, 0.2);
        ASSERT_EQ(Focused(), name);
    }
    /// From the main menu, or the rider choice that a quick race comes back to, as a player does: the rider on show,
    /// the circuit so many pages on, the rules as they stand, and Race.
    void ChooseAQuickRace(int circuit = 0) {
        EnterTheMenu();
        if (IsShown<MainMenuViewController>()) {
            FocusTheMainMenuEntry("QuickRace");
            Tap(Key::Enter);
        }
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
    /// The rewards views that a session's rewards lead through, in order: the race's bar ("race"), and after each bar
    /// that ends in a level-up the level-up ("level-up") and the bar again; then for each quest the list ("quests") and
    /// its detail ("quest"), with its level-ups likewise.
    static std::vector<std::string> RewardsViewsFor(const SessionRewards& rewards) {
        std::vector<std::string> views{"race"};
        for (size_t i = 0; rewards.raceReward && i < rewards.raceReward->LevelUps.size(); ++i)
            views.insert(views.end(), {"level-up", "race"});
        for (const QuestReward& quest : rewards.questRewards) {
            views.insert(views.end(), {"quests", "quest"});
            for (size_t i = 0; i < quest.LevelUps.size(); ++i)
                views.insert(views.end(), {"level-up", "quest"});
        }
        return views;
    }
    /// After the results were accepted: through the rewards views, each as soon as its Continue shows, until
    /// the race's scene is left. Gives the views in the order met, and the rewards that they showed.
    using Press = std::function<void(const Ref<SceneObject>& button)>;
    /// The player's ways to take a Continue.
    Press ByKey(Key key = Key::Enter) {
        return [this, key](const Ref<SceneObject>&) { Tap(key); };
    }
    Press ByPad() {
        return [this](const Ref<SceneObject>&) {
            Input::Script().Tap(PadButton::South);
            RunSeconds(0.5);
        };
    }
    Press ByMouse() {
        return [this](const Ref<SceneObject>& button) {
            Input::Script().Click(UI::Rectangle::Of(*button).ScreenRect().Center());
            RunSeconds(0.5);
        };
    }
    std::vector<std::string> SkipTheRewards(Key confirm, std::shared_ptr<SessionRewards>* shown = nullptr) {
        return SkipTheRewards(ByKey(confirm), shown);
    }
    std::vector<std::string> SkipTheRewards(const Press& press, std::shared_ptr<SessionRewards>* shown = nullptr) {
        const Ref<RaceGameState> race = State();
        std::vector<std::string> seen;
        Ref<ViewController> last;
        const auto meet = [&](const Ref<ViewController>& view, std::string_view name) {
            if (!view || view == last || view->State() != ViewController::ViewState::Shown)
                return false;
            last = view;
            seen.emplace_back(name);
            if (shown && race && !*shown)
                *shown = race->Rewards();
            return true;
        };
        // A bar that ends in a level-up leads on by itself, and its view offers no Continue. The button is taken by
        // value: the view that holds it may be destroyed while this waits.
        const auto pressWhenOffered = [&](Ref<SceneObject> button) {
            const Ref<ViewController> view = last;
            const bool offered = RunUntil(
                [&] {
                    return (button && button->IsActive()) || !view || view->State() != ViewController::ViewState::Shown;
                },
                10.0);
            if (!offered)
                ADD_FAILURE() << "the rewards view " << seen.back() << " neither offered Continue nor led on";
            else if (button && button->IsActive())
                press(button);
        };
        const bool left = RunUntil(
            [&] {
                if (const auto view = FindComponent<VKZRaceRewardsViewController>(); meet(view, "race"))
                    pressWhenOffered(view->ContinueButton);
                else if (const auto levelUp = FindComponent<VKZLevelUpViewController>(); meet(levelUp, "level-up"))
                    pressWhenOffered(levelUp->ContinueButton);
                else if (const auto list = FindComponent<VKZQuestRewardsViewController>(); meet(list, "quests"))
                    ; // it leads on by itself
                else if (const auto detail = FindComponent<VKZQuestRewardDetailViewController>(); meet(detail, "quest"))
                    pressWhenOffered(detail->ContinueButton);
                return !race;
            },
            120.0);
        EXPECT_TRUE(left) << "the rewards never led away from the race";
        return seen;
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
