#include "server/backend/Leaderboards.h"

#include "server/backend/BackendServer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvo::Server {
namespace {

constexpr std::size_t MaxStatisticName = 64;

std::string StatisticOf(const Arguments& request) {
    std::string name = request.Text("StatisticName");
    if (name.empty() || name.size() > MaxStatisticName)
        request.Refuse("StatisticName", fmt::format("must have 1 to {0} characters", MaxStatisticName));
    return name;
}

std::int64_t CountOf(const Arguments& request) {
    const std::int64_t count = request.Int("MaxResultsCount");
    if (count < 1 || count > Leaderboards::MaxResults)
        request.Refuse("MaxResultsCount", fmt::format("must be from 1 to {0}", Leaderboards::MaxResults));
    return count;
}

/// The board's rows from `start`, in rank order.
nlohmann::json Page(Transaction& tx, const std::string& statistic, std::int64_t start, std::int64_t count) {
    nlohmann::json board = nlohmann::json::array();
    Statement rows =
        tx.Prepare("SELECT a.player_id, a.display_name, s.value FROM statistics s JOIN accounts a "
                   "USING (account) WHERE s.name = ?1 ORDER BY s.value DESC, s.account LIMIT ?2 OFFSET ?3");
    rows.With(statistic, count, start);
    for (std::int64_t position = start; rows.Next(); ++position)
        board.push_back({{"PlayerId", rows.Text(0)},
                         {"DisplayName", rows.Text(1)},
                         {"Position", position},
                         {"Value", rows.Int(2)}});
    return board;
}

} // namespace

void Leaderboards::CreateIndex(Database& database) {
    database.Execute("CREATE INDEX IF NOT EXISTS statistics_by_board ON statistics(name, value DESC, account)");
}

nlohmann::json Leaderboards::FromPosition(Transaction& tx, const std::string& statistic, std::int64_t start,
                                          std::int64_t count) {
    return {{"Board", Page(tx, statistic, start, count)}};
}

nlohmann::json Leaderboards::AroundPlayer(Transaction& tx, std::int64_t account, const std::string& statistic,
                                          std::int64_t count) {
    Statement size = tx.Prepare("SELECT count(*) FROM statistics WHERE name = ?1");
    size.With(statistic).Next();
    const std::int64_t ranked = size.Int(0);

    Statement own = tx.Prepare("SELECT value FROM statistics WHERE account = ?1 AND name = ?2");
    const bool isRanked = own.With(account, statistic).Next();
    std::int64_t position = ranked; // after the last, for a player without the statistic
    if (isRanked) {
        const std::int64_t value = own.Int(0);
        Statement ahead = tx.Prepare("SELECT count(*) FROM statistics WHERE name = ?1 AND "
                                     "(value > ?2 OR (value = ?2 AND account < ?3))");
        ahead.With(statistic, value, account).Next();
        position = ahead.Int(0);
    }

    const std::int64_t total = isRanked ? ranked : ranked + 1;
    const std::int64_t start = std::max<std::int64_t>(0, std::min(position - count / 2, total - count));
    nlohmann::json board = Page(tx, statistic, start, count);
    if (!isRanked && position < start + count) {
        Statement name = tx.Prepare("SELECT player_id, display_name FROM accounts WHERE account = ?1");
        name.With(account).Next();
        board.push_back(
            {{"PlayerId", name.Text(0)}, {"DisplayName", name.Text(1)}, {"Position", position}, {"Value", 0}});
    }
    return {{"Board", std::move(board)}};
}

void MountLeaderboardRoutes(BackendServer& backend) {
    Leaderboards::CreateIndex(backend.Db());
    using Access = BackendServer::Access;
    backend.Route("GetBoard", Access::Player, [](BackendServer::Call& call) {
        const std::int64_t start = call.Body.Int("StartPosition");
        if (start < 0)
            call.Body.Refuse("StartPosition", "must be 0 or more");
        return Leaderboards::FromPosition(call.Tx, StatisticOf(call.Body), start, CountOf(call.Body));
    });
    backend.Route("GetBoardAroundPlayer", Access::Player, [](BackendServer::Call& call) {
        return Leaderboards::AroundPlayer(call.Tx, call.Player().Account, StatisticOf(call.Body), CountOf(call.Body));
    });
}

} // namespace Orvo::Server
