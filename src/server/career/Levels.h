// The ladder of levels that experience climbs. A level is completed by the experience that Economy lists for it;
// past the top of the ladder experience still counts, but raises no level. The records here are the JSON of the
// client's DriverLevelData, LevelProgress and LevelUpReward.
#pragma once

#include "server/career/Economy.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server::Career {

/// Where a total of experience stands on the ladder.
struct LevelState {
    static LevelState Of(const Economy& economy, std::int64_t totalXp);
    /// DriverLevelData: Level, CurrentLevelProgress (0..1), CurrentXP (the total), CurrentLevelXP (into this level),
    /// XpToNextLevel (what this level takes in all; 0 at the top).
    nlohmann::json ToJson() const;

    int Level = 1;
    std::int64_t TotalXp = 0;
    std::int64_t LevelXp = 0;
    int Needed = 0;
};

/// One gain of experience: the bar from before to after, and one level-up for each level reached. The level-ups'
/// bars join up: each starts where the one before ended, and the last ends at the final progress.
struct Climb {
    static Climb Of(const Economy& economy, std::int64_t fromXp, std::int64_t gain);

    nlohmann::json Progression; ///< LevelProgress {startLevel, endLevel}
    nlohmann::json LevelUps = nlohmann::json::array();
    std::vector<int> LevelsReached;
};

} // namespace Orvo::Server::Career
