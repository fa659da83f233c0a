// The records of the backend client's leaderboard reads: a page of a statistic's board, largest value first, with
// 0-based positions.
#pragma once

#include "platform/net/BackendClient.h"

namespace Platform {

struct LeaderboardRequest {
    std::string StatisticName;
    std::int32_t StartPosition = 0; ///< Not sent around the player.
    std::int32_t MaxResultsCount = 10;
};

struct LeaderboardEntry {
    std::string PlayerId;
    std::string DisplayName;
    std::int32_t Position = 0;
    std::int32_t StatValue = 0;
};

struct LeaderboardResult {
    std::optional<std::vector<LeaderboardEntry>> Leaderboard; ///< None when the answer had no list.
};

} // namespace Platform
