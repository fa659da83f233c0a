/*
 * Asks for part of a statistic's board, from a start position or around the player, and reads the
 * rows into records. Both calls share ReadBoard, so their two routes must answer in the same
 * shape. A throw in it ends in the caller's failed handler.
 */
#include "platform/net/BackendLeaderboards.h"

#include "platform/net/BackendWire.h"

namespace Platform {
namespace {

using Json = Wire::Json;

LeaderboardResult ReadBoard(const Json& result) {
    LeaderboardResult read;
    const Json& board = Wire::Member(result, "Board");
    if (!board.is_array())
        return read;
    read.Leaderboard.emplace();
    // Missing names become empty text, but a row without Position or Value throws and fails the
    // page: a default of 0 would pass for first place.
    for (const Json& entry : board)
        read.Leaderboard->push_back({.PlayerId = Wire::Text(entry, "PlayerId"),
                                     .DisplayName = Wire::Text(entry, "DisplayName"),
                                     .Position = entry.at("Position").get<std::int32_t>(),
                                     .StatValue = entry.at("Value").get<std::int32_t>()});
    return read;
}

} // namespace

// StartPosition 20 with MaxResultsCount 10 asks for positions 20 to 29.
void BackendClient::GetLeaderboard(const LeaderboardRequest& request, Done<LeaderboardResult> done, Failed failed) {
    Wire::Send<LeaderboardResult>(*this, "GetBoard",
                                  {{"StatisticName", request.StatisticName},
                                   {"StartPosition", request.StartPosition},
                                   {"MaxResultsCount", request.MaxResultsCount}},
                                  Wire::Signed, ReadBoard, std::move(done), std::move(failed));
}

void BackendClient::GetLeaderboardAroundPlayer(const LeaderboardRequest& request, Done<LeaderboardResult> done,
                                               Failed failed) {
    // The body names no player, and a StartPosition set by the caller has no effect here.
    Wire::Send<LeaderboardResult>(
        *this, "GetBoardAroundPlayer",
        {{"StatisticName", request.StatisticName}, {"MaxResultsCount", request.MaxResultsCount}}, Wire::Signed,
        ReadBoard, std::move(done), std::move(failed));
}

} // namespace Platform
