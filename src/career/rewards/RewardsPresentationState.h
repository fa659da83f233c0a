// How far the screens have come in showing a race's rewards. The game state holds it, so that it outlives each screen.
#pragma once

#include "career/rewards/SessionRewards.h"

namespace Orvo::Velmora {
class GameState;
}

namespace Orvo::VKZ {

struct RaceRewardsState {
    const VKZ::RaceReward& RaceReward() const { return m_RaceReward; }

    VKZ::RaceReward m_RaceReward;
    int Xp = 0;
    int Sc = 0;
    LevelProgress CurrentLevelProgression; ///< The experience bar to animate now.
    bool MustShowLevelUp = false;
    int CurrentLevelProgressIndex = 0; ///< How many level-ups were shown.
};

struct QuestRewardsState {
    const std::vector<QuestReward>& QuestsRewards() const { return m_QuestsRewards; }

    std::vector<QuestReward> m_QuestsRewards;
    int CurrentQuestIndex = 0; ///< How many quests were taken.
    std::optional<QuestReward> CurrentQuestReward;
    LevelProgress CurrentLevelProgression;
    bool MustShowLevelUp = false;
    int CurrentLevelProgressIndex = 0;
};

/// Each member is absent until it is first needed.
struct RewardsPresentationState {
    std::optional<RaceRewardsState> RaceRewardState;
    std::optional<QuestRewardsState> QuestRewardState;
    std::optional<LevelUpReward> CurrentLevelUpReward;
};

/// The game state's presentation, made when the state has none: a state starts without one, and the session's end
/// gives it a fresh one.
const std::shared_ptr<RewardsPresentationState>& PresentationOf(Velmora::GameState& state);

} // namespace Orvo::VKZ
