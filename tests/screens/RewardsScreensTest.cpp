// The rewards screens in the booted game, on the shipped views: the one-screen walk through a race's rewards, the
// views of the rewards graph, and the quests' lists. Each is fed a session's rewards by hand and run frame by frame.
#include "career/quests/VKZQuestDBItem.h"
#include "career/rewards/RewardsPresentationState.h"
#include "career/store/DBOnlineStoreItem.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "core/gamemode/GameState.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "platform/animation/animator/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/controls/Slider.h"
#include "screens/rewards/QuestListViews.h"
#include "screens/rewards/RaceRewardsViewController.h"
#include "screens/rewards/RewardsPresentationViews.h"
#include "support/game/MenuTest.h"

namespace Orvo::VKZ {
namespace {

// Progress is a fraction of the level, 0 at its start and 1.0 at its end, on the same scale as a
// bar's Value: a step that starts at At(2, 0.2f) is expected to show a bar at 0.2.
DriverLevelData At(int level, float progress) {
    return {.Level = level, .CurrentLevelProgress = progress};
}

// The reward runs from the given point of one level to the very start of the next, so a chain has
// no gap: LevelUp(1, 0.5f) ends at level 2 with 0.0, which is where LevelUp(2, 0.0f) begins.
LevelUpReward LevelUp(int from, float progress, int softCurrency = 100) {
    return {.progression = {.startLevel = At(from, progress), .endLevel = At(from + 1, 0.0f)},
            .softCurrency = softCurrency};
}

// The XP of 60 and the step from 0.3 to 0.5 within level 2 are fixed for all quests made here. The
// detail test expects both, as the text "60" and a bar that ends at 0.5, so a change here moves
// those expectations too.
QuestReward Quest(std::string id, int softCurrency = 0, int hardCurrency = 0, std::vector<ItemReward> items = {}) {
    QuestReward reward;
    reward.questId = std::move(id);
    reward.XP = 60;
    reward.SoftCurrency = softCurrency;
    reward.HardCurrency = hardCurrency;
    reward.Items = std::move(items);
    reward.LevelProgression = {.startLevel = At(2, 0.3f), .endLevel = At(2, 0.5f)};
    return reward;
}

// A null reference counts as inactive. EXPECT_TRUE therefore also proves that the object exists,
// while EXPECT_FALSE holds for a hidden object and an absent one alike.
bool Active(const Ref<SceneObject>& object) {
    return object && object->IsActiveSelf();
}

// A missing label yields a text that no expectation here uses, so the comparison fails with a
// readable message instead of the test dereferencing null.
std::string TextOf(const Ref<UI::Label>& label) {
    return label ? label->Text : "(no label)";
}

/// Counts the raises of an event or a class-wide callback for as long as it lives.
class RaiseCounter final : public Component {
public:
    int Count = 0;
    // It takes no arguments, so that its address can serve as the handler of a Signal<>, as the
    // first Count overload uses it.
    void Add() { ++Count; }
};

REFLECT(RaiseCounter, Component) {
    FIELD(Count);
}

// A test that shows a view first puts rewards into State, quests into Quests, or both, and then
// steps time to check what appears when. The data must be in place before the view is shown,
// because its texts are checked straight afterwards.
class RewardsScreensTest : public MenuTest {
public:
    void SetUp() override {
        MenuTest::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone. Without this
        // check the lines below would go on to use a game that may not have booted.
        if (HasFatalFailure())
            return;
        State = SceneSystem::Instance()->CurrentGameState;
        // The views of the rewards graph are fed through this object. A new one for each test
        // starts with its members at their defaults, so a test sets just the step that its view
        // shows.
        State->RewardsPresentationState = std::make_shared<RewardsPresentationState>();
        Quests = GameDBSystem::Instance()->QuestsTable();
        // The lists are compared row by row, for example with exactly three rows in the status
        // test, so no quest may be in the table but those a test adds.
        Quests->Clear();
    }

    /// The session's rewards: a race within level 2 unless level-ups are given, which the cumulated bar then spans.
    std::shared_ptr<SessionRewards> Pay(std::vector<LevelUpReward> levelUps = {},
                                        std::vector<QuestReward> quests = {}) {
        auto rewards = std::make_shared<SessionRewards>();
        rewards->raceReward = RaceReward{.SoftCurrency = 150, .XP = 60};
        // Without level-ups the race ends in level 2. With LevelUp(1, 0.5f) and LevelUp(2, 0.0f)
        // the last one ends at level 3, so the cumulated step runs from level 1 at 0.5 to level 3
        // at 0.6.
        const int last = levelUps.empty() ? 2 : levelUps.back().progression.endLevel.Level;
        // The start and the last level are both read from levelUps before it is moved into the
        // rewards below. After that move the vector can no longer be relied on to hold them.
        rewards->cumulatedLevelProgression = {.startLevel =
                                                  levelUps.empty() ? At(2, 0.2f) : levelUps[0].progression.startLevel,
                                              .endLevel = At(last, 0.6f)};
        rewards->levelUpRewards = std::move(levelUps);
        rewards->questRewards = std::move(quests);
        // The screen finds the rewards through the game state and is not handed them directly, so
        // Pay has to be called before the screen is shown.
        State->SetResults(rewards);
        return rewards;
    }

    /// Unlike the menu's screens, these come in with their animation, and are looked at from the next frame.
    template<class View>
    Ref<View> Show(std::string_view address) {
        return ShowTemplate<View>(Assets().Load<Template>(address));
    }
    // It is separate from Show so that a test can pass a template built from text, as
    // WithAutoContinue makes one, instead of the address of a shipped view.
    template<class View>
    Ref<View> ShowTemplate(const Asset<Template>& view) {
        const Ref<ViewController> shown = Hud->ShowView(view, true);
        RunFrames();
        return shown.As<View>();
    }

    // Raises before this call are not counted. For a signal that belongs to a class and not to one
    // screen, the counter can be set up before the screen exists, so that nothing raised while it
    // opens is missed.
    Ref<RaiseCounter> Count(Signal<>& signal) {
        const Ref<RaiseCounter> counter = Spawn<RaiseCounter>("RaiseCounter: {}");
        signal.Add(counter.Get(), &RaiseCounter::Add);
        return counter;
    }
    Ref<RaiseCounter> Count(std::string_view event) {
        const Ref<RaiseCounter> counter = Spawn<RaiseCounter>("RaiseCounter: {}");
        // The handler captures the result of Get and not the Ref, so the registration does not
        // hold a counted reference of its own to the counter.
        Assets().Load<GameEvent>(event)->Register(counter.Get(), [counter = counter.Get()] { counter->Add(); });
        return counter;
    }

    // The defaults together give the description "Finish 5 races": the argument fills the number
    // into the text that the description's id names. A progress of std::nullopt stands for a quest
    // without progress data. Quests are listed in the order they are added, and the first one is
    // titled "First quest".
    Asset<VKZQuestDBItem> AddQuest(std::string id, QuestDifficulty difficulty,
                                   std::optional<QuestProgressData> progress,
                                   std::vector<std::string> arguments = {"5"},
                                   std::string description = "Quest.Races") {
        const Asset<VKZQuestDBItem> quest = VKZQuestDBItem::Create({.Id = id,
                                                                    .Difficulty = difficulty,
                                                                    .RewardKind = RewardKind::LARGE,
                                                                    .DescriptionObjectId = std::move(description),
                                                                    .DescriptionArgs = std::move(arguments)});
        quest->ProgressData = std::move(progress);
        Quests->AddItem(quest);
        return quest;
    }

    // The same id serves as Id and RemoteId, so a lookup by either finds the item. The display
    // name is the id of a text and not the text itself: "Menu.Shop" appears as "Shop" in a
    // level-up's reward.
    void AddStoreItem(std::string id, std::string displayName) {
        const Asset<DBOnlineStoreItem> item = MakeAsset<DBOnlineStoreItem>();
        item->SetId(id);
        item->RemoteId = id;
        item->DisplayName = ObjectId(displayName);
        GameDBSystem::Instance()->OnlineStoreItemsTable()->Items.push_back(item);
    }

    // The running game's own state and not a copy, so what a test sets here is what the views
    // find.
    Ref<GameState> State;
    Asset<VKZQuestsDBTable> Quests;
};

// The shipped view is the base and a single field is overridden, so a change to the shipped layout
// reaches these tests as well.
Asset<Template> WithAutoContinue(RuntimeTest& test) {
    return test.LoadText<Template>(R"(
        base: views/rewards/race_rewards
        RaceRewardsViewController: {AutoContinue: true}
    )");
}

// The race rewards screen.

TEST_F(RewardsScreensTest, ARaceWithinOneLevelRunsOneBarAndThenOffersContinue) {
    // The default pay is 60 XP and 150 soft currency, with a step from 0.2 to 0.6 inside level 2.
    // The bar is therefore labelled with levels 2 and 3 and never has to wrap.
    Pay();
    const auto screen = Show<RaceRewardsViewController>("views/rewards/race_rewards");
    const auto& congratulations = screen->rewardCongratulationsController;
    EXPECT_EQ(TextOf(congratulations->xpValueText), "60");
    EXPECT_EQ(TextOf(congratulations->softCurrencyValue), "+ 150");
    EXPECT_EQ(TextOf(congratulations->levelLeftText), "LV 2");
    EXPECT_EQ(TextOf(congratulations->levelRightText), "LV 3");
    // After 0.4 seconds the bar still stands at its start, and after 1.4 in all it has reached its
    // end. The two checks bracket the run without fixing its exact length.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(congratulations->ProgressBar->Value, 0.2f);
    EXPECT_FALSE(Active(screen->ContinueButton));
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(congratulations->ProgressBar->Value, 0.6f);
    EXPECT_TRUE(Active(screen->ContinueButton));
    // No quest was paid, so the way on is Continue and not the button that leads to the quests.
    EXPECT_FALSE(Active(screen->GoToQuestButton));
}

// With AutoContinue the screen opens as it is enabled and again as it is set up: only the second may run its bars.
TEST_F(RewardsScreensTest, TwoLevelUpsWithAutoContinueShowEachLevelOnceInOrder) {
    // The bar has three stretches: level 1 from 0.5 to its end, the whole of level 2, and level 3
    // up to 0.6. The different amounts, 100 and 200, tell the two level-ups apart below.
    Pay({LevelUp(1, 0.5f, 100), LevelUp(2, 0.0f, 200)});
    const auto screen = ShowTemplate<RaceRewardsViewController>(WithAutoContinue(*this));
    std::vector<std::string> levels; // after the screen has taken each level-up
    const Ref<RaiseCounter> levelUps = Spawn<RaiseCounter>("RaiseCounter: {}");
    // The handler is added once the screen is up, so that it comes after the screen's own and
    // reads the new level. The signal belongs to the class, and the spawned object is the owner
    // under which the handler is registered.
    RewardsCongratulationsController::onLevelUp.Add(
        levelUps.Get(), [&] { levels.push_back(TextOf(screen->rewardsLevelUpController->LevelText)); });
    // The time covers all three stretches and both automatic continues. A second run of the bars
    // would add entries to the list, which must be exactly 2 and 3.
    RunSeconds(12.0);
    EXPECT_THAT(levels, testing::ElementsAre("2", "3"));
    EXPECT_EQ(TextOf(screen->rewardsLevelUpController->rewardItem->valueText), "+200");
    EXPECT_FLOAT_EQ(screen->rewardCongratulationsController->ProgressBar->Value, 0.6f);
    EXPECT_EQ(TextOf(screen->rewardCongratulationsController->levelLeftText), "LV 3");
    EXPECT_TRUE(Active(screen->ContinueButton));
}

TEST_F(RewardsScreensTest, APressOnALevelUpCancelsItsPendingAutoContinue) {
    Pay({LevelUp(2, 0.5f)});
    // The signal belongs to the class, so it can be counted before the screen is made. The count
    // takes in presses by hand and automatic ones alike.
    const Ref<RaiseCounter> continues = Count(RewardsLevelUpController::onContinuePressed);
    const auto screen = ShowTemplate<RaceRewardsViewController>(WithAutoContinue(*this));
    RunSeconds(1.5); // the bar has filled, and the level-up shows
    screen->rewardsLevelUpController->continuePressed();
    // These seconds give the pending automatic continue time to come. A count of 1 then shows that
    // the press above was the single one, and the level-up was not left twice.
    RunSeconds(5.0);
    EXPECT_EQ(continues->Count, 1);
    EXPECT_TRUE(Active(screen->ContinueButton));
}

TEST_F(RewardsScreensTest, OneQuestThatIsNotCompleteStillLetsTheScreenBeLeft) {
    Pay({}, {Quest("races_2")});
    const auto screen = Show<RaceRewardsViewController>("views/rewards/race_rewards");
    RunSeconds(1.5);
    EXPECT_FALSE(Active(screen->ContinueButton));
    ASSERT_TRUE(Active(screen->GoToQuestButton));
    // The handler is called directly, in place of a press on the button that was just seen to be
    // active.
    screen->GoToQuestCompletedPanel();
    EXPECT_FALSE(Active(screen->GoToQuestButton));
    // There is one panel for each rewarded quest: with a single quest the first is in use and the
    // second stays hidden.
    const auto& panels = screen->rewardsQuestCompletedController->rewardPanels;
    EXPECT_TRUE(Active(Ref<SceneObject>(panels[0]->Owner())));
    EXPECT_FALSE(Active(Ref<SceneObject>(panels[1]->Owner())));
    EXPECT_EQ(TextOf(panels[0]->nameText), "QUEST races_2");
    RunSeconds(1.5);
    EXPECT_EQ(TextOf(panels[0]->progressText), "75%");
    // The quest stops at 75%, so no reward page follows it. Continue has to appear here, or the
    // player would have no way out of the screen.
    EXPECT_TRUE(Active(screen->ContinueButton));
}

TEST_F(RewardsScreensTest, TheCompleteQuestOfTwoShowsItsRewardAndTheScreensContinue) {
    AddStoreItem("kit_repair", "Menu.Garage");
    // The first quest is not complete and the second is, so the panels must play in turn and the
    // completion must come from the second alone. The item is listed twice on purpose, with the
    // quantities 1 and 2.
    Pay({}, {Quest("races_2"), Quest("wins_1", 300, 2, {{"kit_repair", 1}, {"kit_repair", 2}})});
    const Ref<RaiseCounter> completed = Count(RewardsQuestCompletedPanelController::onQuestCompleted);
    const auto screen = Show<RaceRewardsViewController>("views/rewards/race_rewards");
    RunSeconds(1.5);
    screen->GoToQuestCompletedPanel();
    // By now the first panel has reached its 75%, which must not count as a completion. The 3.2
    // seconds further down take the second panel to 100% and on to its reward.
    RunSeconds(1.3);
    const auto& panels = screen->rewardsQuestCompletedController->rewardPanels;
    EXPECT_EQ(TextOf(panels[0]->progressText), "75%");
    EXPECT_EQ(completed->Count, 0);
    RunSeconds(3.2);
    EXPECT_EQ(TextOf(panels[1]->progressText), "100%");
    EXPECT_EQ(completed->Count, 1);
    EXPECT_FLOAT_EQ(panels[1]->frameImage->GetComponent<UI::CanvasGroup>()->Alpha, 1.0f);

    const auto& reward = screen->rewardsQuestRewardController;
    // The index counts from zero, so 1 is the second of the two quests.
    EXPECT_EQ(screen->_currentQuest, 1);
    EXPECT_TRUE(reward->_lastQuest);
    EXPECT_TRUE(Active(screen->ContinueButton)); // the last quest: no way back to the quests
    EXPECT_FALSE(Active(reward->ContinueButton));
    // Each slot becomes one string: "-" when hidden, otherwise its text, with "*" added when its
    // bg3 is active. The currencies have no star and the items do. The two entries of kit_repair
    // keep a slot each, x1 and x2, and are not added up to x3.
    std::vector<std::string> slots;
    for (const auto& slot : reward->rewardItems)
        slots.push_back(Active(Ref<SceneObject>(slot->Owner()))
                            ? TextOf(slot->valueText) + (Active(Ref<SceneObject>(slot->bg3->Owner())) ? "*" : "")
                            : "-");
    EXPECT_THAT(slots, testing::ElementsAre("300", "2", "x1*", "x2*"));
}

TEST_F(RewardsScreensTest, ALevelUpsRewardShowsItsFirstKindOnly) {
    AddStoreItem("kit_tuning", "Menu.Shop");
    const Asset<Sprite> soft = Assets().Load<Sprite>("ui/icons/coin.png");
    const Asset<Sprite> hard = Assets().Load<Sprite>("ui/icons/gem.png");
    // The cases fix the precedence: soft currency before hard currency before the first item, and
    // an empty result when there is none of them. An item's text is its name, " x" and its
    // quantity. An item that is not in the store has no name, so " x2" is left with its leading
    // space.
    const struct {
        LevelUpReward Reward;
        bool Empty;
        std::string Id, Text;
    } cases[] = {
        {{.softCurrency = 500, .Items = {{"kit_tuning", 1}}}, false, "softCurrency", "+500"},
        {{.hardCurrency = 5, .Items = {{"kit_tuning", 1}}}, false, "hardCurrency", "+5"},
        {{.Items = {{"kit_tuning", 3}, {"other", 1}}}, false, "kit_tuning", "Shop x3"},
        {{.Items = {{"unknown", 2}}}, false, "unknown", " x2"},
        {{}, true, "", ""},
    };
    for (const auto& [reward, empty, id, text] : cases) {
        const LevelUpRewardData data = GetLevelUpRewardData(reward, soft, hard);
        EXPECT_EQ(data.IsEmpty, empty) << text;
        EXPECT_EQ(data.Id, id);
        EXPECT_EQ(data.Text, text);
    }
    // The icon is one of the sprites passed in, so the caller decides which picture stands for a
    // currency.
    EXPECT_EQ(GetLevelUpRewardData({.softCurrency = 1}, soft, hard).Icon, soft);
}

// The views of the rewards graph.

TEST_F(RewardsScreensTest, TheRaceViewRunsItsBarAndOffersContinueASecondAfterIt) {
    State->RewardsPresentationState->RaceRewardState = RaceRewardsState{
        .Xp = 80, .Sc = 240, .CurrentLevelProgression = {.startLevel = At(3, 0.1f), .endLevel = At(3, 0.5f)}};
    const Ref<RaiseCounter> continues = Count("events/rewards#Continue");
    const Ref<RaiseCounter> levelUps = Count("events/rewards#LevelUp");
    const auto view = Show<VKZRaceRewardsViewController>("views/rewards/race_reward");
    EXPECT_EQ(TextOf(view->xpValueText), "80");
    EXPECT_EQ(TextOf(view->softCurrencyValue), "+ 240");
    EXPECT_EQ(TextOf(view->levelLeftText), "LV 3");
    EXPECT_FLOAT_EQ(view->ProgressBar->Value, 0.1f);
    // At 1.5 seconds the bar is full to its 0.5 and Continue is still hidden. One more second
    // brings the button, so the wait begins after the bar and not together with it.
    RunSeconds(1.5);
    EXPECT_NEAR(view->ProgressBar->Value, 0.5f, 1e-5f);
    EXPECT_FALSE(Active(view->ContinueButton));
    RunSeconds(1.0);
    EXPECT_TRUE(Active(view->ContinueButton));
    view->Continue();
    view->Continue(); // a second press in the same view would skip the next one
    EXPECT_EQ(continues->Count, 1);
    EXPECT_EQ(levelUps->Count, 0);
}

TEST_F(RewardsScreensTest, ARaceStepThatEndsInALevelUpAsksForItWithoutContinue) {
    // A step that fills its level ends at 1.0 of level 3 and not at 0.0 of level 4. The flag, and
    // not the progress, is what this state uses to say that a level-up follows.
    State->RewardsPresentationState->RaceRewardState = RaceRewardsState{
        .CurrentLevelProgression = {.startLevel = At(3, 0.6f), .endLevel = At(3, 1.0f)}, .MustShowLevelUp = true};
    const Ref<RaiseCounter> levelUps = Count("events/rewards#LevelUp");
    const auto view = Show<VKZRaceRewardsViewController>("views/rewards/race_reward");
    // Nothing is asked for in the first 2 seconds, and the event comes once by the third without a
    // press. Continue stays hidden, because the view moves on by itself.
    RunSeconds(2.0);
    EXPECT_EQ(levelUps->Count, 0);
    RunSeconds(1.0);
    EXPECT_EQ(levelUps->Count, 1);
    EXPECT_FALSE(Active(view->ContinueButton));
}

TEST_F(RewardsScreensTest, TheLevelUpViewShowsTheLevelAndTheCurrencyBeforeAnItem) {
    State->RewardsPresentationState->CurrentLevelUpReward = LevelUpReward{
        .progression = {.startLevel = At(3, 0.9f), .endLevel = At(4, 0.0f)}, .softCurrency = 500, .Items = {{"x", 1}}};
    const auto view = Show<VKZLevelUpViewController>("views/rewards/level_up");
    // The level shown is the one that was reached, 4, and not the 3 that the step started from.
    EXPECT_EQ(TextOf(view->LevelText), "4");
    EXPECT_EQ(TextOf(view->RewardItem()->valueText), "+500");
    EXPECT_FALSE(Active(Ref<SceneObject>(view->RewardItem()->bg3->Owner())));
    EXPECT_TRUE(Active(view->ContinueButton));
}

TEST_F(RewardsScreensTest, TheQuestDetailNamesItsQuestAndShowsItsCurrenciesAndItemsAndItsBar) {
    AddQuest("wins_1", QuestDifficulty::HARD, QuestProgressData{.QuestId = "wins_1", .Completed = true, .Progress = 1},
             {"3"});
    // The hard currency is 0 and takes no slot: the 300 is followed directly by the item's x2, and
    // the last two slots stay hidden.
    State->RewardsPresentationState->QuestRewardState =
        QuestRewardsState{.CurrentQuestReward = Quest("wins_1", 300, 0, {{"kit_repair", 2}}),
                          .CurrentLevelProgression = {.startLevel = At(2, 0.3f), .endLevel = At(2, 0.5f)}};
    const auto view = Show<VKZQuestRewardDetailViewController>("views/rewards/quest_detail");
    EXPECT_EQ(TextOf(view->XpValueText()), "60");
    EXPECT_TRUE(Active(Ref<SceneObject>(view->questText->Owner())));
    EXPECT_EQ(TextOf(view->questText), "Finish 3 races");
    std::vector<std::string> slots;
    for (const auto& slot : view->rewardItems)
        slots.push_back(Active(Ref<SceneObject>(slot->Owner())) ? TextOf(slot->valueText) : "-");
    EXPECT_THAT(slots, testing::ElementsAre("300", "x2", "-", "-"));
    RunSeconds(2.5);
    EXPECT_NEAR(view->ProgressBar->Value, 0.5f, 1e-5f);
    EXPECT_TRUE(Active(view->ContinueButton));
}

TEST_F(RewardsScreensTest, TheDetailOfAQuestThatTheTableLacksNamesNone) {
    // Another quest is in the table, so the search for "gone_today" fails among existing entries
    // and not just on an empty table. The text is then hidden and does not name the wrong quest.
    AddQuest("races_5", QuestDifficulty::EASY, std::nullopt);
    State->RewardsPresentationState->QuestRewardState = QuestRewardsState{.CurrentQuestReward = Quest("gone_today")};
    const auto view = Show<VKZQuestRewardDetailViewController>("views/rewards/quest_detail");
    EXPECT_FALSE(Active(Ref<SceneObject>(view->questText->Owner())));
}

// The quests' lists.

TEST_F(RewardsScreensTest, TheQuestsStatusShowsEachQuestsProgressDifficultyAndDescription) {
    // A progress of 0.456 is cut to 45% and not rounded to 46%, so the text does not promise more
    // than was done. The bar keeps the exact 0.456.
    AddQuest("races_5", QuestDifficulty::MEDIUM, QuestProgressData{.QuestId = "races_5", .Progress = 0.456f});
    AddQuest("wins_1", QuestDifficulty::HARD, std::nullopt); // the backend sent no progress for it
    AddQuest("races_1", QuestDifficulty::EASY,
             QuestProgressData{.QuestId = "races_1", .Completed = true, .Progress = 1}, {"1"}); // in the singular
    const auto list = Show<QuestsStatusViewController>("views/menu/quests");
    std::vector<std::string> rows;
    for (const auto& [item, model] : list->ListItemsBindings()) {
        const auto quest = item.As<QuestItemController>();
        // A row reads title, description, difficulty with its effort, then percentage, bar and the
        // opacity of the completed mark. The effort grows in thirds from easy to hard, and the
        // mark is 1 for the completed quest and 0 for the others.
        rows.push_back(fmt::format("{} | {} | {} {:.2f} | {} {:.3f} {}", TextOf(quest->m_TitleText),
                                   TextOf(quest->m_DescriptionText), TextOf(quest->m_DifficultyText),
                                   quest->m_Effort->FillAmount, TextOf(quest->m_CompletionText),
                                   quest->m_ProgressBar->Value, quest->m_CanvasGroupCompleted->Alpha));
    }
    EXPECT_THAT(rows, testing::ElementsAre("First quest | Finish 5 races | Medium 0.66 | 45% 0.456 0",
                                           "Second quest | Finish 5 races | Hard 1.00 | 0% 0.000 0",
                                           "Third quest | Finish 1 race | Easy 0.33 | 100% 1.000 1"));
}

// A quest's length is in the player's units, whole and rounded up, so that riding what it says meets the target.
TEST_F(RewardsScreensTest, TheQuestsLengthsAreInThePlayersUnits) {
    // At about 0.62 miles to the kilometre, 15 km is 9.3 miles and shows as 10, 40 km is 24.9 and
    // shows as 25, and 1 km shows as 1 where rounding down would give 0.
    AddQuest("km_15", QuestDifficulty::EASY, std::nullopt, {"15"}, "Quest.Distance");
    AddQuest("km_40", QuestDifficulty::MEDIUM, std::nullopt, {"40"}, "Quest.Distance");
    AddQuest("offroad_1", QuestDifficulty::EASY, std::nullopt, {"1"}, "Quest.Offroad");
    const auto shown = [&](std::string_view units) {
        // The units are set before the list is shown, and the list is hidden again at the end, so
        // each call reads descriptions made by a new opening.
        PlayerDataSystem::GetContainer<SettingsData>()->SetValue<ObjectId>(ObjectId("UnitSystem"), ObjectId(units));
        const auto list = Show<QuestsStatusViewController>("views/menu/quests");
        std::vector<std::string> descriptions;
        for (const auto& [item, model] : list->ListItemsBindings())
            descriptions.push_back(TextOf(item.As<QuestItemController>()->m_DescriptionText));
        Hud->HideView(list, true);
        RunFrames();
        return descriptions;
    };
    EXPECT_THAT(shown("metric"), testing::ElementsAre("Ride 15 km", "Ride 40 km", "Ride 1 km off the track"));
    EXPECT_THAT(shown("imperial"), testing::ElementsAre("Ride 10 mi", "Ride 25 mi", "Ride 1 mi off the track"));

    // The setting is still imperial from the last call above, so the detail view must turn the
    // same 15 km into 10 miles as the list did.
    State->RewardsPresentationState->QuestRewardState = QuestRewardsState{.CurrentQuestReward = Quest("km_15")};
    EXPECT_EQ(TextOf(Show<VKZQuestRewardDetailViewController>("views/rewards/quest_detail")->questText), "Ride 10 mi");
}

TEST_F(RewardsScreensTest, TheQuestListPlaysTheRewardedQuestAndAsksForItsDetailInRealTime) {
    const Asset<VKZQuestDBItem> rewarded = AddQuest("wins_1", QuestDifficulty::HARD, std::nullopt);
    // The reward is set on the table's quest as well as in the state: the table feeds the list's
    // items, and the state says which quest was rewarded.
    rewarded->SetReward(Quest("wins_1", 300));
    AddQuest("races_5", QuestDifficulty::EASY, QuestProgressData{.QuestId = "races_5", .Progress = 0.2f});
    State->RewardsPresentationState->QuestRewardState = QuestRewardsState{.CurrentQuestReward = Quest("wins_1", 300)};
    const Ref<RaiseCounter> details = Count("events/rewards#QuestDetail");
    Time::SetScale(0.0f); // the list waits in real time, as a pause would leave it
    const auto list = Show<VKZQuestRewardsViewController>("views/rewards/quest_list");
    const auto first = list->GetItem(ObjectId("wins_1")).As<VKZQuestRewardItemViewController>();
    const auto second = list->GetItem(ObjectId("races_5")).As<VKZQuestRewardItemViewController>();
    EXPECT_EQ(first->m_Animator->StateName(), "QuestCompleted");
    // The rewarded quest shows its separate rewards in place of the general reward picture, and
    // the other quest the reverse. Of the slots, XP comes first and soft currency second, and the
    // third is off as nothing is left to show.
    EXPECT_FALSE(Active(Ref<SceneObject>(first->m_RewardImage->Owner())));
    const auto slot = [&](int index, std::string_view part) {
        return first->rewardGameObjects[index]->FindChild(part);
    };
    EXPECT_EQ(slot(0, "Icon")->GetComponent<UI::Image>()->Sprite, Assets().Load<Sprite>("ui/rewards/xp.png"));
    EXPECT_EQ(slot(0, "Amount")->GetComponent<UI::Label>()->Text, "60");
    EXPECT_EQ(slot(1, "Icon")->GetComponent<UI::Image>()->Sprite, Assets().Load<Sprite>("ui/icons/coin.png"));
    EXPECT_EQ(slot(1, "Amount")->GetComponent<UI::Label>()->Text, "300");
    EXPECT_FALSE(Active(first->rewardGameObjects[2]));
    EXPECT_TRUE(Active(Ref<SceneObject>(second->m_RewardImage->Owner())));
    EXPECT_FALSE(Active(Ref<SceneObject>(second->m_CompletionText->Owner())));
    EXPECT_FALSE(Active(Ref<SceneObject>(second->m_ProgressBar->Owner())));
    // The detail must be asked for between 1.8 and 2.2 seconds, although the scaled clock stands
    // still all the while.
    RunSeconds(1.8);
    EXPECT_EQ(details->Count, 0);
    RunSeconds(0.4);
    EXPECT_EQ(details->Count, 1);
    // The scale belongs to the whole game and not to this view, so it is put back for whatever
    // runs afterwards.
    Time::SetScale(1.0f);
}

TEST_F(RewardsScreensTest, AQuestRewardForAQuestThatTheListLacksStillLeadsToItsDetail) {
    AddQuest("races_5", QuestDifficulty::EASY, std::nullopt);
    State->RewardsPresentationState->QuestRewardState = QuestRewardsState{.CurrentQuestReward = Quest("gone_today")};
    const Ref<RaiseCounter> details = Count("events/rewards#QuestDetail");
    Show<VKZQuestRewardsViewController>("views/rewards/quest_list");
    // No item of the list can play for this reward, yet the event must still come. Without it the
    // rewards graph would wait on this list for ever.
    RunSeconds(2.2);
    EXPECT_EQ(details->Count, 1);
    EXPECT_EQ(TakeWarnings("gone_today"), 1);
}

} // namespace
} // namespace Orvo::VKZ
