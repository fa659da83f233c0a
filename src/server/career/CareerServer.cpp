#include "server/career/CareerServer.h"

#include "server/backend/BackendServer.h"
#include "server/career/BikeStatus.h"
#include "server/career/CareerFunctions.h"
#include "server/career/PlayerCareerStore.h"

#include <chrono>
#include <memory>

namespace Orvo::Server {
namespace {

using Career::CareerStore;
using Career::Economy;
using nlohmann::json;

using CareerFunction = json (*)(CareerStore&, const Economy&, const json&);

/// Gives a database that has never seen them the invented rivals of the leaderboards, so that a new player has
/// somebody to beat. Their sign-in key is no device's.
void SeatRivals(BackendServer& backend, const Economy& economy) {
    Transaction tx(backend.Db());
    for (const Career::Rival& rival : economy.Rivals) {
        const SignInOutcome seat = backend.Players().SignIn(tx, SignInKind::CustomId, "rival:" + rival.Name, true);
        if (!seat.NewlyCreated)
            continue;
        backend.Players().SetDisplayName(tx, seat.Player, rival.Name);
        for (const auto& [statistic, value] : rival.Statistics)
            backend.Store().SetStatistic(tx, seat.Player.Account, statistic, value);
    }
    tx.Commit();
}

} // namespace

void MountCareer(BackendServer& backend) {
    const auto economy = std::make_shared<const Economy>(Economy::Load(
        backend.Data().Folder() / "career",
        backend.Data().BuiltFolder().empty() ? std::filesystem::path() : backend.Data().BuiltFolder() / "career"));
    PlayerCareerStore::CreateTables(backend.Db());

    backend.Players().OnNewAccount([&backend, economy](Transaction& tx, const Caller& player) {
        PlayerCareerStore store(backend, tx, player);
        Career::GrantStartingRecords(store, *economy);
    });

    // A kit that expired since the bike was last written is gone from every read, as from the next write.
    backend.Store().ViewReadOnlyData("BikeStatus", [&backend, economy](const std::string& json) {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(backend.Now().time_since_epoch()).count();
        return Career::BikeStatus::Read(json, economy->BikeStats, now).Write(economy->BikeStats);
    });

    SeatRivals(backend, *economy);

    const std::pair<const char*, CareerFunction> functions[] = {
        {"Login", Career::Login},           {"Logout", Career::Logout}, {"StartSession", Career::StartSession},
        {"EndSession", Career::EndSession}, {"AddHC", Career::AddHC},
    };
    for (const auto& [name, function] : functions) {
        backend.Functions().Register(name, [&backend, economy, function](FunctionCall& call) {
            PlayerCareerStore store(backend, call.Tx, call.Player);
            return function(store, *economy, call.Arguments);
        });
    }
}

} // namespace Orvo::Server
