/*
 * Wraps the backend client's callback-style leaderboard calls in steps that a caller can await.
 * Both public reads go through Read, which sends the request and waits until one of its two
 * callbacks has filled the caller's result. BoardOf copies the page into the game's Leaderboard,
 * and Renumber then puts a page around the player into its final order.
 */
#include "online/backend/BackendLeaderboardsModule.h"

#include "platform/device/Log.h"

#include "platform/net/BackendLeaderboards.h"

#include <algorithm>

namespace Orvo::Velmora {
namespace {

std::shared_ptr<Leaderboard> BoardOf(std::string statisticName, const Platform::LeaderboardResult& page,
                                     bool zeroIsNone) {
    auto board = std::make_shared<Leaderboard>();
    board->Id = std::move(statisticName);
    // A page without a list leaves Entries unset, while an empty list gives Entries without
    // elements, so a caller can tell the two apart.
    if (!page.Leaderboard)
        return board;
    board->Entries.emplace();
    for (const Platform::LeaderboardEntry& row : *page.Leaderboard) {
        auto entry = std::make_shared<Leaderboard::Entry>();
        entry->DisplayName = row.DisplayName;
        entry->Id = row.PlayerId;
        entry->Position = row.Position;
        entry->Value = row.StatValue;
        entry->IsValid = !zeroIsNone || row.StatValue != 0;
        board->Entries->push_back(std::move(entry));
    }
    return board;
}

/// The entries in the comparer's order, numbered on from the first position as the backend gave it.
void Renumber(std::vector<std::shared_ptr<Leaderboard::Entry>>& entries) {
    if (entries.empty())
        return;
    // Read before the sort, which may move another entry to the front. Values 0, 50 and 70 at
    // positions 10, 11 and 12 become 70 at 10, 50 at 11 and 0 at 12.
    const int32_t first = entries.front()->Position;
    std::ranges::sort(entries, [](const auto& a, const auto& b) {
        return BackendLeaderboardsModule::LeaderboardEntryComparer(*a, *b) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i]->Position = first + static_cast<int32_t>(i);
}

} // namespace

int BackendLeaderboardsModule::LeaderboardEntryComparer(const Leaderboard::Entry& a, const Leaderboard::Entry& b) {
    // Two entries without a value compare equal, which keeps the order consistent, as the sort
    // requires.
    if (!a.IsValid)
        return b.IsValid ? 1 : 0;
    if (!b.IsValid)
        return -1;
    return a.Value > b.Value ? -1 : a.Value < b.Value ? 1 : 0;
}

Step<> BackendLeaderboardsModule::GetLeaderboard(std::string statisticName, int32_t startPosition,
                                                 int32_t maxResultsCount,
                                                 std::shared_ptr<LeaderboardServiceOperationResult> result) {
    Log::Info("BackendService::GetLeaderboard()");
    co_await Read(false, std::move(statisticName), startPosition, maxResultsCount, std::move(result));
}

Step<>
BackendLeaderboardsModule::GetLeaderboardAroundPlayer(std::string statisticName, int32_t maxResultsCount,
                                                      std::shared_ptr<LeaderboardServiceOperationResult> result) {
    Log::Info("BackendService::GetLeaderboardAroundPlayer()");
    co_await Read(true, std::move(statisticName), 0, maxResultsCount, std::move(result));
}

Step<> BackendLeaderboardsModule::Read(bool aroundPlayer, std::string statisticName, int32_t startPosition,
                                       int32_t maxResultsCount,
                                       std::shared_ptr<LeaderboardServiceOperationResult> result) {
    // Shared with the callbacks, so the flag exists for as long as any of them may still set it.
    const auto done = std::make_shared<bool>(false);
    auto onPage = [result, done, aroundPlayer, statisticName](const Platform::LeaderboardResult& page) {
        result->Error.reset();
        result->Success = true;
        result->Leaderboard = BoardOf(statisticName, page, aroundPlayer);
        if (aroundPlayer && result->Leaderboard->Entries)
            Renumber(*result->Leaderboard->Entries);
        *done = true;
    };
    // Holding self keeps the module alive until the answer arrives, since GenerateError raises the
    // module's own listeners.
    auto onError = [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
        GenerateError(error, ServiceErrorCodes::GET_LEADERBOARD_FAILED, *result);
        *done = true;
    };
    const Platform::LeaderboardRequest request{
        .StatisticName = statisticName, .StartPosition = startPosition, .MaxResultsCount = maxResultsCount};
    if (aroundPlayer)
        Platform::Backend().GetLeaderboardAroundPlayer(request, onPage, onError);
    else
        Platform::Backend().GetLeaderboard(request, onPage, onError);
    // Each callback sets the flag last, so the caller resumes with a finished result.
    co_await WaitUntil([done] { return *done; });
}

} // namespace Orvo::Velmora
