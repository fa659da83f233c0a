// The leaderboards for the screens: the module's two reads, with a failure wrapped for the game.
#pragma once

#include "online/backend/Leaderboard.h"
#include "online/system/Aspect.h"

namespace Orvo::Velmora {

/// None when the read failed.
struct LeaderboardAspectOperationResult : AspectOperationResult {
    std::shared_ptr<Velmora::Leaderboard> Leaderboard;
};

class LeaderboardAspect : public AspectBase {
public:
    Step<> GetLeaderboard(std::string statisticName, int32_t startPosition, int32_t maxResultsCount,
                          std::shared_ptr<LeaderboardAspectOperationResult> result);
    Step<> GetLeaderboardAroundPlayer(std::string statisticName, int32_t maxResultsCount,
                                      std::shared_ptr<LeaderboardAspectOperationResult> result);
};

class LeaderboardAspectFactory final : public AspectFactory<LeaderboardAspect> {};

} // namespace Orvo::Velmora
