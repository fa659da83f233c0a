/*
 * Forwards both leaderboard reads to the backend module and translates the outcome for the
 * screens. Each method awaits the module with a service result of its own, then CopyOutcome moves
 * the outcome into the caller's result, which is therefore not written until the read has ended.
 */
#include "online/backend/LeaderboardAspect.h"

#include "online/backend/BackendLeaderboardsModule.h"
#include "online/backend/BackendService.h"

namespace Orvo::Velmora {
namespace {

// Success clears an earlier error and shares the same board object, without copying its entries.
// Failure wraps the service error and leaves the Leaderboard field as it was, so callers should
// start with a fresh result.
void CopyOutcome(const LeaderboardServiceOperationResult& read, LeaderboardAspectOperationResult& result) {
    result.Success = read.Success;
    if (read.Success) {
        result.Error.reset();
        result.Leaderboard = read.Leaderboard;
    } else {
        result.Error = AspectError{.InnerError = read.Error};
    }
}

} // namespace

REFLECT(LeaderboardAspect, AspectBase) {}
REFLECT(LeaderboardAspectFactory, AspectFactory<LeaderboardAspect>) {}

Step<> LeaderboardAspect::GetLeaderboard(std::string statisticName, int32_t startPosition, int32_t maxResultsCount,
                                         std::shared_ptr<LeaderboardAspectOperationResult> result) {
    const auto read = std::make_shared<LeaderboardServiceOperationResult>();
    co_await GetService<BackendService>()->GetModule<BackendLeaderboardsModule>()->GetLeaderboard(
        std::move(statisticName), startPosition, maxResultsCount, read);
    CopyOutcome(*read, *result);
}

Step<> LeaderboardAspect::GetLeaderboardAroundPlayer(std::string statisticName, int32_t maxResultsCount,
                                                     std::shared_ptr<LeaderboardAspectOperationResult> result) {
    const auto read = std::make_shared<LeaderboardServiceOperationResult>();
    co_await GetService<BackendService>()->GetModule<BackendLeaderboardsModule>()->GetLeaderboardAroundPlayer(
        std::move(statisticName), maxResultsCount, read);
    CopyOutcome(*read, *result);
}

} // namespace Orvo::Velmora
