// The leaderboards: every statistic of the players, ranked by the backend, largest value first. Positions are 0-based;
// of two equal values the older account ranks first. A board holds the players who have the statistic; a lap board
// holds lap times as negated milliseconds, so that the faster lap ranks first. Reading a board writes nothing, and no
// call of the game's writes a statistic: only the server's own functions do (PlayerStore).
//
//   GetBoard              {"StatisticName", "StartPosition", "MaxResultsCount"}  -> {"Board": [entry, ...]}
//   GetBoardAroundPlayer  {"StatisticName", "MaxResultsCount"}                   -> {"Board": [entry, ...]}
//   entry = {"PlayerId", "DisplayName", "Position", "Value"}
//
// Around the player, the page is centred on the caller as far as the ends of the board allow. A caller without the
// statistic stands after the last player, with the value 0.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Orvo::Server {

class BackendServer;
class Database;
class Transaction;

class Leaderboards {
public:
    static constexpr std::int64_t MaxResults = 100;

    static void CreateIndex(Database& database);

    static nlohmann::json FromPosition(Transaction& tx, const std::string& statistic, std::int64_t start,
                                       std::int64_t count);
    static nlohmann::json AroundPlayer(Transaction& tx, std::int64_t account, const std::string& statistic,
                                       std::int64_t count);
};

void MountLeaderboardRoutes(BackendServer& backend);

} // namespace Orvo::Server
