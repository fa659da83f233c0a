// A circuit added as a new user adds one, by its one file and nothing else: tests/play/circuit/tracks/fenmarsh.yaml,
// which only the tests know, baked beside the shipped content (the target test-circuit-content). The game races it
// through the local server in each kind of session that a circuit is raced in, and its lap board takes the laps.
#include "app/Launch.h"
#include "career/online/GameFunctionCall.h"
#include "server/StandIns.h"
#include "server/backend/BackendServer.h"
#include "support/game/RaceTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::VKZ {
namespace {

constexpr const char* Track = "fenmarsh";

class NewCircuitTest : public RaceTest {
public:
    NewCircuitTest() {
        OpenContent(BuildFolder() / "test-circuit/content");
        RaceScript::MakeReplayable(1);
    }

    /// From the start to the results, by the player's own AI, which are then accepted.
    void RideTheSession() {
        RunUntilStart();
        Human()->SetAIControlled(true);
        RunUntilResults();
        Human()->RequestAcceptRaceResults("");
    }

    /// What the server keeps of the player on the circuit: its lap board's value and the sessions that it counted.
    struct OnServer {
        std::optional<std::int64_t> Lap;
        int Sessions = 0;
    };
    static OnServer OnTheServer() {
        Server::BackendServer& backend = LocalServicesOfThisRun()->Backend();
        Server::Transaction tx(backend.Db());
        const std::optional<Server::Caller> player = backend.Players().FindByPlayerId(tx, LoggedInPlayerId());
        EXPECT_TRUE(player) << "the player is not on the server";
        OnServer held;
        if (!player)
            return held;
        if (const auto lap = backend.Store().Statistic(tx, player->Account, std::string("lap_") + Track))
            held.Lap = lap->Value;
        const std::optional<std::string> stats = backend.Store().ReadOnlyData(tx, player->Account, "Stats");
        const nlohmann::json counted = nlohmann::json::parse(stats.value_or("{}"), nullptr, false);
        for (const nlohmann::json& stat : counted.value("Stats", nlohmann::json::array()))
            if (stat.value("StatId", "") == "SelectedTrack")
                held.Sessions = stat["Collection"].value(Track, 0);
        return held;
    }
};

TEST_F(NewCircuitTest, ItsOneFileLetsItBeRacedThroughTheServerInAQuickRaceATimeAttackAndAWeekend) {
    GoToRace({.Mode = "QuickRace", .Track = Track, .Laps = 1, .Riders = 3});
    RideTheSession();
    RunUntilMenu();
    const OnServer raced = OnTheServer();
    EXPECT_EQ(raced.Sessions, 1);
    ASSERT_TRUE(raced.Lap) << "the circuit's board took no lap";
    EXPECT_LT(*raced.Lap, -30000) << "a lap of the circuit takes well over half a minute";

    GoToRace({.Mode = "TimeAttack", .Track = Track, .Laps = 1, .Riders = 1});
    RideTheSession();
    RunUntilMenu();
    EXPECT_EQ(OnTheServer().Sessions, 2);

    // The weekend's qualifying, then its race on the grid that the qualifying made.
    GoToRace({.Mode = "Weekend", .Track = Track, .Laps = 1, .Riders = 3});
    RideTheSession();
    RunUntilNextRace();
    RideTheSession();
    RunUntilMenu();
    EXPECT_EQ(OnTheServer().Sessions, 4);
}

} // namespace
} // namespace Orvo::VKZ
