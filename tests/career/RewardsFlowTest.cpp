/*
 * Runs the rewards actions of the state machine one at a time and checks what they leave in the
 * game state's presentation data. The fixture publishes a GameState through the SceneSystem
 * singleton and spawns a small graph with one state for each action. A test hands in results with
 * Reward, calls Run to enter an action's state, and then reads the outcome through Presentation.
 * Reward has to come before any look at the presentation data, and repeated runs build on what the
 * earlier ones left there. The last test needs no graph and gives rewards straight to a quest
 * table.
 */
#include "career/quests/VKZQuestDBItem.h"
#include "career/rewards/RewardsPresentationState.h"
#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/StateMachine.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

/// A level-up from `level` to the next, with its bar as the server sends it.
LevelUpReward LevelUp(int level, float from, float to = 0.0f) {
    // The amount tells the level-ups apart in the checks: the one from level 2 pays 200, the one
    // from level 3 pays 300. The end is one level higher, with `to` as the progress already made
    // in it.
    return {.progression = {.startLevel = {.Level = level, .CurrentLevelProgress = from},
                            .endLevel = {.Level = level + 1, .CurrentLevelProgress = to}},
            .softCurrency = 100 * level};
}

QuestReward Quest(std::string id, std::vector<LevelUpReward> levelUps) {
    QuestReward reward;
    reward.questId = std::move(id);
    reward.XP = 50;
    // The overall progress stays inside level 2, from 0.5 to 0.75, whatever level-ups are passed
    // in. A quest without level-ups is recognised by that 0.75.
    reward.LevelProgression = {.startLevel = {.Level = 2, .CurrentLevelProgress = 0.5f},
                               .endLevel = {.Level = 2, .CurrentLevelProgress = 0.75f}};
    reward.LevelUps = std::move(levelUps);
    return reward;
}

class RewardsFlowTest : public RuntimeTest {
protected:
    RewardsFlowTest() {
        Spawn("TravelSystem: {}");
        Spawn("SceneSystem: {}");
        State = Spawn<GameState>("GameState: {}");
        // The actions find their game state through this singleton. The first test clears it again
        // to see them without one.
        SceneSystem::Instance()->CurrentGameState = State;
        // Idle, Some and None share these transitions, so a new action can start wherever the last
        // one ended. The action states have only their ways out: an action that sends no event
        // leaves the machine standing in its own state.
        const std::string steps = "{Test: Test, Quests: Quests, Race: Race, Quest: Quest, Detail: Detail}";
        // The text goes through fmt, so doubled braces stand for single ones in the graph and {0}
        // takes the shared transitions.
        Machine = Spawn<StateMachine>(fmt::format(R"(
            StateMachine:
              Graph:
                start: Idle
                states:
                  Idle: {{on: {0}}}
                  Some: {{on: {0}}}
                  None: {{on: {0}}}
                  Test: {{actions: [HasAnyRewardsFSMAction: {{OnSomeRewards: Some, OnNoRewards: None}}],
                         on: {{Some: Some, None: None}}}}
                  Quests: {{actions: [RewardsHasAnyQuestsFSMAction: {{OnSomeQuestsRewards: Some, OnNoQuestsRewards: None}}],
                           on: {{Some: Some, None: None}}}}
                  Race: {{actions: [SetupRaceRewardsFsmAction: {{}}], on: {{Finished: Idle}}}}
                  Quest: {{actions: [SetupQuestRewardsFsmAction: {{Continue: Some, Exit: None}}],
                          on: {{Some: Some, None: None}}}}
                  Detail: {{actions: [SetupQuestDetailFsmAction: {{}}], on: {{Finished: Idle}}}}
        )",
                                                  steps));
        RunFrames();
    }

    /// Runs one action, and tells the state that its event led to: "Some", "None" or "Idle".
    std::string Run(const std::string& state) {
        // The event has the name of the state it leads to. The action there answers with an event
        // of its own, and the frames let both happen before the state is read.
        Machine->SendEvent(state);
        RunFrames();
        return std::string(Machine->ActiveState());
    }

    void Reward(std::vector<LevelUpReward> raceLevelUps, std::vector<QuestReward> quests = {}) {
        auto rewards = std::make_shared<SessionRewards>();
        // The race's overall progress is the same for each caller: from level 1 at 0.5 to level 3
        // at 0.25. Level-ups passed in should fit between those two points, as the bars are
        // checked against them.
        rewards->raceReward = RaceReward{.SoftCurrency = 300, .XP = 120};
        rewards->raceReward->LevelProgression = {.startLevel = {.Level = 1, .CurrentLevelProgress = 0.5f},
                                                 .endLevel = {.Level = 3, .CurrentLevelProgress = 0.25f}};
        rewards->raceReward->LevelUps = std::move(raceLevelUps);
        rewards->questRewards = std::move(quests);
        // A new presentation state replaces the old one, so the steps already shown for earlier
        // results don't carry over.
        State->RewardsPresentationState = std::make_shared<RewardsPresentationState>();
        State->SetResults(rewards);
    }
    // Valid once Reward has run. Don't keep the reference over another Reward, which puts a
    // different object in its place.
    RewardsPresentationState& Presentation() { return *State->RewardsPresentationState; }

    Ref<GameState> State;
    Ref<StateMachine> Machine;
};

TEST_F(RewardsFlowTest, TheTestsTellRewardsAndQuestsApart) {
    EXPECT_EQ(Run("Test"), "None");
    EXPECT_EQ(Run("Quests"), "None");
    // The quest has no level-ups, so its mere presence is enough for Quests to answer Some.
    Reward({}, {Quest("q", {})});
    EXPECT_EQ(Run("Test"), "Some");
    EXPECT_EQ(Run("Quests"), "Some");

    // The machine stands in Some here, which still accepts Test. The action then finds no game
    // state and sends neither event, so the machine stays in Test and one error is logged.
    SceneSystem::Instance()->CurrentGameState = nullptr;
    Machine->SendEvent("Test");
    RunFrames();
    EXPECT_EQ(Machine->ActiveState(), "Test") << "without a game state it sends nothing";
    EXPECT_EQ(TakeErrors("No RaceGameState!"), 1);
}

TEST_F(RewardsFlowTest, ARaceWithTwoLevelUpsFillsTwoBarsAndThenRunsToTheFinalProgress) {
    // The second level-up ends in level 3 at 0.25, which is also where the race's overall progress
    // ends.
    Reward({LevelUp(1, 0.5f), LevelUp(2, 0.0f, 0.25f)});
    Run("Race");
    // The reference is kept over the later runs, so the test relies on the action updating this
    // object in place.
    const RaceRewardsState& race = *Presentation().RaceRewardState;
    EXPECT_EQ(race.Xp, 120);
    EXPECT_EQ(race.Sc, 300);
    EXPECT_TRUE(race.MustShowLevelUp);
    EXPECT_EQ(race.CurrentLevelProgression.startLevel.CurrentLevelProgress, 0.5f);
    // While a level-up is shown, the bar ends at the full old level, not at the start of the new
    // one: it runs from level 1 at 0.5 to level 1 at 1.0.
    EXPECT_EQ(race.CurrentLevelProgression.endLevel.Level, 1);
    EXPECT_EQ(race.CurrentLevelProgression.endLevel.CurrentLevelProgress, 1.0f);
    EXPECT_EQ(Presentation().CurrentLevelUpReward->softCurrency, 100);

    Run("Race");
    EXPECT_EQ(race.CurrentLevelProgression.endLevel.Level, 2);
    EXPECT_EQ(Presentation().CurrentLevelUpReward->softCurrency, 200);

    // With both level-ups shown, the bar covers what is left, from level 3 at 0.0 to 0.25. The
    // second pass shows that running the action once more changes nothing.
    for (int again = 0; again < 2; ++again) {
        Run("Race");
        EXPECT_FALSE(race.MustShowLevelUp);
        EXPECT_EQ(race.CurrentLevelProgression.startLevel.Level, 3);
        EXPECT_EQ(race.CurrentLevelProgression.startLevel.CurrentLevelProgress, 0.0f);
        EXPECT_EQ(race.CurrentLevelProgression.endLevel.CurrentLevelProgress, 0.25f);
    }
}

TEST_F(RewardsFlowTest, EachQuestShowsItsOwnLevelUpsFromItsFirst) {
    // The middle quest has no level-ups. It separates two that do, so a position carried over from
    // the first quest would show up at the third.
    Reward({}, {Quest("a", {LevelUp(2, 0.5f, 0.25f)}), Quest("b", {}), Quest("c", {LevelUp(3, 0.5f, 0.5f)})});
    Run("Race");
    EXPECT_FALSE(Presentation().RaceRewardState->MustShowLevelUp);
    EXPECT_EQ(Presentation().RaceRewardState->CurrentLevelProgression.endLevel.Level, 3);

    // Quest moves on to the next quest and Detail shows one step of it. Quest a has a single
    // level-up, so its second Detail has none left to show.
    EXPECT_EQ(Run("Quest"), "Some");
    Run("Detail");
    const QuestRewardsState& quests = *Presentation().QuestRewardState;
    EXPECT_TRUE(quests.MustShowLevelUp);
    EXPECT_EQ(Presentation().CurrentLevelUpReward->softCurrency, 200);
    Run("Detail");
    EXPECT_FALSE(quests.MustShowLevelUp);

    EXPECT_EQ(Run("Quest"), "Some");
    Run("Detail");
    EXPECT_FALSE(quests.MustShowLevelUp);
    EXPECT_EQ(quests.CurrentLevelProgression.endLevel.CurrentLevelProgress, 0.75f);

    EXPECT_EQ(Run("Quest"), "Some");
    Run("Detail");
    EXPECT_TRUE(quests.MustShowLevelUp) << "the third quest's level-up is shown, though the first's were";
    EXPECT_EQ(Presentation().CurrentLevelUpReward->softCurrency, 300);
    // After the third quest there is none to move to, and asking again gives the same answer.
    EXPECT_EQ(Run("Quest"), "None");
    EXPECT_EQ(Run("Quest"), "None");
}

TEST_F(RewardsFlowTest, AQuestRewardCompletesItsQuestEvenWithoutProgress) {
    VKZQuestsDBTable table;
    table.AddItem(VKZQuestDBItem::Create({.Id = "a"}));
    table.AddItem(VKZQuestDBItem::Create({.Id = "b"}));
    // Quest b starts with a quarter of its progress and quest a with no progress data at all. Both
    // have to end as completed, at 1.0.
    table.GetItemAt(1)->ProgressData = QuestProgressData{.QuestId = "b", .Progress = 0.25f};
    // The unknown id stands between the two known ones, so b is completed only if the table goes
    // on after logging the error.
    table.SetRewards({Quest("a", {}), Quest("gone", {}), Quest("b", {})});

    for (const Asset<VKZQuestDBItem>& quest : table.Items) {
        ASSERT_TRUE(quest->ProgressData);
        EXPECT_TRUE(quest->ProgressData->Completed);
        EXPECT_EQ(quest->ProgressData->Progress, 1.0f);
        EXPECT_EQ(quest->QuestReward->questId, quest->Definition.Id);
    }
    EXPECT_EQ(TakeErrors("non existing quest id = gone"), 1);
}

} // namespace
} // namespace Orvo::VKZ
