/*
 * Moves the rewards flow on by one step a run. The actions keep no progress themselves: it lives
 * in the game state's RewardsPresentationState, so that an action entered again goes on where the
 * last run stopped. The first run of a setup action copies its rewards from the session's record,
 * and later runs read that copy. StepLevelUps serves both the race and the quests, through
 * references into whichever of the two is being shown.
 */
#include "career/rewards/RewardsActions.h"

#include "career/rewards/RewardsPresentationState.h"
#include "core/gamemode/GameState.h"
#include "core/travel/SceneSystem.h"

namespace Orvo::VKZ {
namespace {

// Null without a scene system or a current game state. The raw pointer does not keep the state
// alive, so use it within the one call.
GameState* CurrentState() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    return scenes && scenes->CurrentGameState ? &*scenes->CurrentGameState : nullptr;
}

/// The game state that holds rewards; throws when there is none, so that the frame loop names the graph.
GameState& RequireState() {
    if (GameState* state = CurrentState())
        return *state;
    throw MissingReference("No RaceGameState!");
}

/// The rewards record; throws when the session brought none, which the test actions tell the flow beforehand.
const SessionRewards& RequireRewards(GameState& state) {
    // IsValid means that raceReward is set, which lets SetupRaceRewardsFsmAction dereference it
    // without a check of its own.
    if (!state.Rewards() || !state.Rewards()->IsValid())
        throw MissingReference("The game state holds no rewards of a race");
    return *state.Rewards();
}

// Progress is the filled part of the level's bar: 0 is its start and 1 its end.
DriverLevelData LevelAt(int level, float progress) {
    return {.Level = level, .CurrentLevelProgress = progress};
}

} // namespace

REFLECT(HasAnyRewardsFSMAction, FsmAction) {
    FIELD(OnSomeRewards);
    FIELD(OnNoRewards);
}

REFLECT(RewardsHasAnyQuestsFSMAction, FsmAction) {
    FIELD(OnSomeQuestsRewards);
    FIELD(OnNoQuestsRewards);
}

REFLECT(SetupRaceRewardsFsmAction, FsmAction) {}

REFLECT(SetupQuestRewardsFsmAction, FsmAction) {
    FIELD(Continue);
    FIELD(Exit);
}

REFLECT(SetupQuestDetailFsmAction, FsmAction) {}

void HasAnyRewardsFSMAction::OnEnter() {
    const GameState* state = CurrentState();
    // Without a game state neither event is sent, unlike in RewardsHasAnyQuestsFSMAction, which
    // then answers that there are no quests.
    if (!state) {
        Log::Error("No RaceGameState!");
        return;
    }
    Send(state->Rewards() && state->Rewards()->IsValid() ? OnSomeRewards : OnNoRewards);
}

void RewardsHasAnyQuestsFSMAction::OnEnter() {
    const GameState* state = CurrentState();
    const bool some = state && state->Rewards() && !state->Rewards()->questRewards.empty();
    Send(some ? OnSomeQuestsRewards : OnNoQuestsRewards);
}

void SetupRaceRewardsFsmAction::OnEnter() {
    GameState& state = RequireState();
    RewardsPresentationState& presentation = *PresentationOf(state);
    // Only the first run makes the copy; making it again would set the level-up index back to 0
    // and show the first level-up again.
    if (!presentation.RaceRewardState) {
        const RaceReward& reward = *RequireRewards(state).raceReward;
        presentation.RaceRewardState =
            RaceRewardsState{.m_RaceReward = reward, .Xp = reward.XP, .Sc = reward.SoftCurrency};
    }
    RaceRewardsState& race = *presentation.RaceRewardState;
    // The cursor refers to the fields of race, so the step is written straight into the
    // presentation.
    RewardsPresentation::StepLevelUps(
        {race.CurrentLevelProgression, race.MustShowLevelUp, race.CurrentLevelProgressIndex},
        race.RaceReward().LevelProgression, race.RaceReward().LevelUps, presentation);
    Finish();
}

// With two quests, the first two runs take indices 0 and 1 and send Continue; the third finds
// index 2 past the end and sends Exit.
void SetupQuestRewardsFsmAction::OnEnter() {
    GameState& state = RequireState();
    RewardsPresentationState& presentation = *PresentationOf(state);
    if (!presentation.QuestRewardState)
        presentation.QuestRewardState = QuestRewardsState{.m_QuestsRewards = RequireRewards(state).questRewards};
    QuestRewardsState& quests = *presentation.QuestRewardState;
    const bool more = quests.CurrentQuestIndex < std::ssize(quests.QuestsRewards());
    if (more) {
        quests.CurrentQuestReward = quests.QuestsRewards()[quests.CurrentQuestIndex];
        // Each quest's level-ups are shown from its first: the cursor belongs to the quest being shown.
        quests.CurrentLevelProgressIndex = 0;
        quests.MustShowLevelUp = false;
    }
    // Advances after the quest was taken, so the index already names the next one while the
    // current one is shown. CurrentQuestReward therefore holds a copy for
    // SetupQuestDetailFsmAction to read.
    ++quests.CurrentQuestIndex;
    Send(more ? Continue : Exit);
}

void SetupQuestDetailFsmAction::OnEnter() {
    RewardsPresentationState& presentation = *PresentationOf(RequireState());
    if (!presentation.QuestRewardState || !presentation.QuestRewardState->CurrentQuestReward)
        throw MissingReference("No quest reward was taken before its details");
    QuestRewardsState& quests = *presentation.QuestRewardState;
    const QuestReward& reward = *quests.CurrentQuestReward;
    RewardsPresentation::StepLevelUps(
        {quests.CurrentLevelProgression, quests.MustShowLevelUp, quests.CurrentLevelProgressIndex},
        reward.LevelProgression, reward.LevelUps, presentation);
    Finish();
}

// Example: level-ups from 3 to 4 and from 4 to 5, with a final progress of 0.3. The first run
// fills level 3 from its starting progress to 1, the second fills level 4, and both set
// MustShowLevelUp. The third runs level 5 from 0 to 0.3 with the flag cleared.
void RewardsPresentation::StepLevelUps(Cursor cursor, const LevelProgress& progression,
                                       const std::vector<LevelUpReward>& levelUps,
                                       RewardsPresentationState& presentation) {
    if (levelUps.empty()) {
        cursor.MustShowLevelUp = false;
        cursor.CurrentLevelProgressIndex = 0;
        cursor.CurrentLevelProgression = progression;
        return;
    }
    if (cursor.CurrentLevelProgressIndex < std::ssize(levelUps)) {
        const LevelUpReward& levelUp = levelUps[cursor.CurrentLevelProgressIndex];
        cursor.MustShowLevelUp = true;
        // The bar shows one level at a time, so it ends at the full starting level and not at the
        // level-up's own endLevel, which belongs to the next level's bar.
        cursor.CurrentLevelProgression = {
            .startLevel = levelUp.progression.startLevel,
            .endLevel = LevelAt(levelUp.progression.startLevel.Level, 1.0f),
        };
        // Written only in this branch. After the last level-up it keeps its old value, so
        // MustShowLevelUp decides whether it is due to be shown.
        presentation.CurrentLevelUpReward = levelUp;
        ++cursor.CurrentLevelProgressIndex;
        return;
    }
    // The index stays at the size of the list here, so further runs give this same final bar.
    const LevelProgress& last = levelUps.back().progression;
    cursor.MustShowLevelUp = false;
    cursor.CurrentLevelProgression = {.startLevel = LevelAt(last.endLevel.Level, 0.0f), .endLevel = last.endLevel};
}

} // namespace Orvo::VKZ
