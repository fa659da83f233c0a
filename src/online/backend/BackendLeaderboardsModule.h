// Reads a page of a backend leaderboard, from a rank or around the signed-in player, as the game's own Leaderboard.
// A page from a rank is kept as the backend ranked it. Around the player, an entry of value 0 has no value: the page
// is sorted again with those last, and renumbered from the first position that the backend gave.
#pragma once

#include "online/backend/BackendModule.h"
#include "online/backend/Leaderboard.h"

namespace Orvo::Velmora {

/// None when the read failed.
struct LeaderboardServiceOperationResult : ServiceOperationResult {
    std::shared_ptr<Velmora::Leaderboard> Leaderboard;
};

class BackendLeaderboardsModule : public BackendBaseModule {
public:
    /// Positions are 0-based.
    Step<> GetLeaderboard(std::string statisticName, int32_t startPosition, int32_t maxResultsCount,
                          std::shared_ptr<LeaderboardServiceOperationResult> result);
    Step<> GetLeaderboardAroundPlayer(std::string statisticName, int32_t maxResultsCount,
                                      std::shared_ptr<LeaderboardServiceOperationResult> result);

    /// Below 0 when `a` goes first: entries with a value before those without, and the larger value first.
    static int LeaderboardEntryComparer(const Leaderboard::Entry& a, const Leaderboard::Entry& b);

private:
    Step<> Read(bool aroundPlayer, std::string statisticName, int32_t startPosition, int32_t maxResultsCount,
                std::shared_ptr<LeaderboardServiceOperationResult> result);
};

} // namespace Orvo::Velmora
