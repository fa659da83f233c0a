// The rewards after a race, as a player meets them in the shipped game: each race's reward, its level-ups and the
// quests that it completed, in order, skipped by the confirm key, and then the menu again.
#include "career/profile/DriverProfileDataController.h"
#include "career/quests/VKZQuestDBItem.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "play/PlayTest.h"
#include "screens/shell/TopBarViewController.h"

#include "ui/racehud/RaceResultsViewController.h"
#include "ui/racehud/StartingGridViewController.h"

namespace Orvo::VKZ {
namespace {

using RaceRewardsTest = PlayTest;

// By the confirm key, the pad and the mouse in turn. A new rider levels up in his second race. The day's quests are the
// server's draw for the new account: those that ask for a number of races or kilometres are complete within a dozen
// races of a lap; the others may never be, and then the quests' part of the walk cannot be asked for.
TEST_F(RaceRewardsTest, RacesPayTheirRewardLevelUpsAndQuestsInOrderAndTheMenuFollows) {
    Boot();
    EnterTheMenu();
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue<int>(ObjectId("Laps"), 1);
    const auto& drawn = GameDBSystem::Instance()->QuestsTable()->Items;
    ASSERT_FALSE(drawn.empty()) << "the login brought no quests";
    const bool completable = std::ranges::any_of(drawn, [](const Asset<VKZQuestDBItem>& quest) {
        return quest->Definition.Id.starts_with("races_") || quest->Definition.Id.starts_with("km_");
    });
    Input::Script().PlugPad();
    const Press presses[] = {ByKey(), ByPad(), ByMouse()}; // a race each in turn
    bool levelledUp = false, quested = false;
    for (int race = 0; race < 12 && !(levelledUp && (quested || !completable)); ++race) {
        ChooseAQuickRace();
        RideToTheStart();
        Human()->SetAIControlled(true);
        RunUntilResults(600.0);
        ASSERT_TRUE(RunUntil([] {
            const auto results = FindComponent<RaceResultsViewController>();
            return results && results->State() == ViewController::ViewState::Shown;
        }));
        Tap(Key::Enter);
        std::shared_ptr<SessionRewards> rewards;
        const std::vector<std::string> seen = SkipTheRewards(presses[race % 3], &rewards);
        ASSERT_TRUE(rewards) << "race " << race << " showed no rewards";
        ASSERT_EQ(seen, RewardsViewsFor(*rewards)) << "race " << race;
        levelledUp |= std::ranges::count(seen, "level-up") > 0;
        quested |= std::ranges::count(seen, "quest") > 0;
        EnterTheMenu();
        ASSERT_TRUE(RunUntil([] { return IsShown<SelectDriverViewController>(); }, 30.0))
            << "no menu after race " << race;
    }
    EXPECT_TRUE(levelledUp);
    EXPECT_TRUE(quested || !completable) << "no quest of the day was completed";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// Back leaves the race's screens the way that they lead, as Continue does: Escape the grid and then the flight over it,
// the pad's B the results, and Escape and B in turn each view of the rewards, and the menu follows.
TEST_F(RaceRewardsTest, BackLeavesTheGridTheResultsAndTheRewardsOnward) {
    Boot();
    EnterTheMenu();
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue<int>(ObjectId("Laps"), 1);
    Input::Script().PlugPad();
    ChooseAQuickRace();
    RunUntilState("PreRace");
    ASSERT_TRUE(RunUntil([] { return IsShown<StartingGridViewController>(); }, 30.0));
    RunFrames(2);
    EventCounter introFinished("events/commands#IntroFinished");
    EventCounter skipped("events/camera#SkipCutScene");
    Tap(Key::Escape);
    EXPECT_EQ(introFinished.Count, 1) << "Escape did not leave the grid";
    Input::Script().Tap(PadButton::East);
    RunSeconds(0.5);
    EXPECT_EQ(skipped.Count, 1) << "B did not cut the flight over the grid short";
    RunUntilStart();

    Human()->SetAIControlled(true);
    RunUntilResults(600.0);
    ASSERT_TRUE(RunUntil([] { return IsShown<RaceResultsViewController>(); }, 30.0));
    RunFrames(2);
    EventCounter accepted("events/commands#AcceptResults");
    Input::Script().Tap(PadButton::East);
    RunSeconds(0.5);
    EXPECT_EQ(accepted.Count, 1) << "B did not leave the results";
    int presses = 0;
    const Press back = [&](const Ref<SceneObject>&) {
        if (presses++ % 2 == 0)
            Tap(Key::Escape);
        else
            PressPad(PadButton::East);
    };
    std::shared_ptr<SessionRewards> rewards;
    const std::vector<std::string> seen = SkipTheRewards(back, &rewards);
    ASSERT_TRUE(rewards) << "the race showed no rewards";
    EXPECT_EQ(seen, RewardsViewsFor(*rewards));
    EnterTheMenu();
    EXPECT_TRUE(RunUntil([] { return IsShown<SelectDriverViewController>(); }, 30.0)) << "no menu after the race";
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// Restart on a quick race's results rides it again, but pays it first, as Continue would: its rewards are shown and
// taken, the profile holds the pay, and the race starts again under a session of its own, whose end pays as well.
TEST_F(RaceRewardsTest, ARaceRiddenAgainFromItsResultsIsPaidBeforeItStartsAgain) {
    Boot();
    EnterTheMenu();
    PlayerDataSystem::GetContainer<SettingsData>()->SetValue<int>(ObjectId("Laps"), 1);
    ChooseAQuickRace();
    const auto rideToTheResults = [this] {
        RideToTheStart();
        Human()->SetAIControlled(true);
        RunUntilResults(600.0);
        return RunUntilShown<RaceResultsViewController>();
    };
    const Ref<RaceResultsViewController> results = rideToTheResults();
    ASSERT_TRUE(results);
    const std::optional<std::string> firstSession = State()->SessionId();
    const std::shared_ptr<RaceEvent> race = Race();
    const int before = DriverProfileDataController::Get()->SC();
    ClickOn(*results, "Footer/Restart");

    std::shared_ptr<SessionRewards> rewards;
    const std::vector<std::string> seen = SkipTheRewards(ByKey(), &rewards);
    ASSERT_TRUE(rewards && rewards->raceReward) << "the race ridden again was not paid";
    EXPECT_EQ(seen, RewardsViewsFor(*rewards));
    RunUntilState("PreRace");
    EXPECT_EQ(Race(), race) << "not the same race again";
    EXPECT_GT(DriverProfileDataController::Get()->SC(), before) << "the pay is not in the profile";
    ASSERT_TRUE(State()->SessionId() && firstSession);
    EXPECT_NE(*State()->SessionId(), *firstSession) << "the race ridden again runs in the session that was ended";

    ASSERT_TRUE(rideToTheResults());
    Tap(Key::Enter);
    rewards.reset();
    SkipTheRewards(ByKey(), &rewards);
    EXPECT_TRUE(rewards && rewards->raceReward) << "the race ridden again paid nothing";
    EnterTheMenu();
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

// The quests of the day open from the main menu by the top bar's star, its key and its pad button, and Back leaves
// them.
TEST_F(RaceRewardsTest, TheQuestsOfTheDayOpenFromTheMainMenuByKeyPadAndMouse) {
    Boot();
    EnterTheMenu();
    Input::Script().PlugPad();
    const std::function<void()> openers[] = {
        [this] { Tap(Key::G); },
        [this] {
            Input::Script().Tap(PadButton::North);
            RunSeconds(0.5);
        },
        [this] {
            const Ref<SceneObject> star = FindComponent<TopBarViewController>()->CornerButtonGift;
            Input::Script().Click(UI::Rectangle::Of(*star).ScreenRect().Center());
            RunSeconds(0.5);
        },
    };
    for (const auto& open : openers) {
        RunUntilShown<MainMenuViewController>();
        open();
        const Ref<QuestsStatusViewController> quests = RunUntilShown<QuestsStatusViewController>();
        ASSERT_TRUE(quests);
        EXPECT_EQ(Focused(), "Back") << "the first Enter would only give the page its focus";
        EXPECT_EQ(quests->ListItemsBindings().size(), GameDBSystem::Instance()->QuestsTable()->Items.size());
        EXPECT_EQ(quests->ListItemsBindings().size(), 3u);
        Tap(Key::Escape);
    }
    RunUntilShown<MainMenuViewController>();
    EXPECT_THAT(Logged(Log::Level::Error), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ
