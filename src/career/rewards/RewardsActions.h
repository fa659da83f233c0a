// The actions of the rewards flow, which walks through what a race session paid: the race's experience bar and its
// level-ups, then each completed quest with its own bar and level-ups. They read the rewards record of the current
// game state and advance its RewardsPresentationState one step a run; the rewards screens show that cursor.
//
// The two tests and SetupQuestRewardsFsmAction send their event and leave the state to it; the others finish.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

struct LevelProgress;
struct LevelUpReward;
struct RewardsPresentationState;

class HasAnyRewardsFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent OnSomeRewards;
    FsmEvent OnNoRewards;
};

class RewardsHasAnyQuestsFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent OnSomeQuestsRewards;
    FsmEvent OnNoQuestsRewards;
};

class SetupRaceRewardsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

/// Takes the next quest reward.
class SetupQuestRewardsFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent Continue;
    FsmEvent Exit;
};

/// One level-up step of the quest reward that SetupQuestRewardsFsmAction took.
class SetupQuestDetailFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

namespace RewardsPresentation {

/// One step along a reward's level-ups: each fills the bar to the end of a level and hands that level-up over; the
/// step after the last runs the bar from the start of the final level to the final progress. A reward without
/// level-ups shows its whole bar at every step.
struct Cursor {
    LevelProgress& CurrentLevelProgression;
    bool& MustShowLevelUp;
    int& CurrentLevelProgressIndex;
};
void StepLevelUps(Cursor cursor, const LevelProgress& progression, const std::vector<LevelUpReward>& levelUps,
                  RewardsPresentationState& presentation);

} // namespace RewardsPresentation

} // namespace Orvo::VKZ
