// The career's server functions on a real backend and database, called as the game calls them.
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/game/FaultyDatabaseDisk.h"

#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Orvo::Server {
namespace {

using namespace Platform;
using Json = nlohmann::json;

// A backend that a test can stop and start again while its state folder stays. Post sends a call,
// Run wraps it for a server function, and Open and Race give the two halves of a race: the
// session's id and the report that ends it. Host and Backend are pointers because a restart
// replaces both.
class CareerServer : public RuntimeTest {
public:
    CareerServer() {
        Start();
        Http().Lockstep = true;
    }
    ~CareerServer() override { Stop(); }

    /// Stops the server and starts another on the same database.
    void Restart() {
        // Sign-ins survive this: a test goes on with the token it got before the restart, since
        // State is left alone.
        Stop();
        Start();
    }

    // Gives the body only, without the status, so a refusal shows as an "Error" in it. The address
    // is taken from Host each time, because a restart makes a new host.
    Json Post(const std::string& name, const Json& body, const std::string& token = "") {
        HttpRequest request{
            .Method = HttpMethod::Post, .Url = Host->Origin() + "/backend/" + name, .Body = body.dump()};
        request.Headers.emplace_back("Content-Type", "application/json");
        if (!token.empty())
            request.Headers.emplace_back(BackendServer::TokenHeader, token);
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        RunFrames();
        return Json::parse(call->Response().Body, nullptr, false);
    }
    /// A device's sign-in, making the account on the first.
    Json SignIn(const std::string& device) {
        return Post("SignInWithCustomId", {{"TitleId", "7C3E1"},
                                           {"CustomId", device},
                                           {"CreateAccount", true},
                                           {"InfoRequest", {{"AccountInfo", true}}}})
            .at("Result");
    }
    /// The function's own answer; an execution error fails the test.
    Json Run(const Json& player, const std::string& function, const Json& arguments) {
        // The check below covers execution errors only. A function that refuses by its own rules
        // still gives a FunctionResult, with a "code" other than 0 for the test to compare.
        const Json reply = Post("ExecuteFunction",
                                {{"Entity",
                                  {{"Id", player["Info"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccountId"]},
                                   {"Type", player["Entity"]["Type"]}}},
                                 {"FunctionName", function},
                                 {"FunctionParameter", arguments}},
                                player["SessionToken"]);
        EXPECT_FALSE(reply["Result"].contains("Error")) << reply.dump();
        return reply["Result"]["FunctionResult"];
    }
    // Reads the account as the backend has it now, so tests compare this before and after a race
    // instead of trusting the race's answer.
    Json Info(const Json& player) {
        return Post("GetPlayerInfo",
                    {{"PlayerId", player["PlayerId"]},
                     {"InfoRequest",
                      {{"Currencies", true}, {"Statistics", true}, {"ReadOnlyData", true}, {"Inventory", true}}}},
                    player["SessionToken"])
            .at("Result")
            .at("Info");
    }
    // Starting a session has an effect of its own: it replaces one that the player still has open.
    std::string Open(const Json& player) {
        return Run(player, "StartSession",
                   {{"TrackId", "valcorra"},
                    {"BikeId", "valdoro"},
                    {"DriverId", "varrani"},
                    {"DifficultyId", "hard"},
                    {"GameModeStep", "Laps"}})["sessionId"];
    }
    // One lap of 101250 ms, that is 1:41.250, unless the test puts in others. The distances agree
    // with each other: 0.5 off the road and 5.5 on it make the total of 6.0.
    static Json Race(const std::string& session, int position) {
        return {{"SessionId", session},
                {"Results", {{"Position", position}, {"LapTimes", {101250}}}},
                {"RaceStatistics",
                 {{"CollisionCount", 2},
                  {"FallCount", 1},
                  {"KmOffroad", 0.5},
                  {"KmOnroad", 5.5},
                  {"KmTotal", 6.0},
                  {"WheeliesCount", 1},
                  {"StoppiesCount", 0}}}};
    }

    // Declared first and so destroyed last, after the database in it has been closed.
    TemporaryFolder State;
    std::unique_ptr<LocalServer> Host;
    std::unique_ptr<BackendServer> Backend;

private:
    void Start() {
        FaultyDatabaseDisk::Install(); // before the database opens
        Host = std::make_unique<LocalServer>();
        // The backend is put on the host before the host starts to answer.
        Backend = std::make_unique<BackendServer>(
            *Host, BackendSettings{.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"});
        Host->Start();
    }
    void Stop() {
        // Host must exist here, so each Stop needs a Start before it. Answering ends first, then
        // the backend goes, and the host that it refers to goes last.
        Host->Stop();
        Backend.reset();
        Host.reset();
    }
};

TEST_F(CareerServer, ANewAccountHasEveryRecordThatUserInfoNeeds) {
    const Json me = SignIn("phone");
    const Json login = Run(me, "Login", {{"DeviceId", "phone"}, {"Force", false}});
    EXPECT_EQ(login["code"], 0);
    EXPECT_EQ(login["QuestPack"]["Quests"].size(), 3u);
    EXPECT_EQ(login["FreeDownloadKeys"], Json({"Tracks", "Riders"}));

    const Json info = Info(me);
    EXPECT_GT(info["Currencies"]["SC"].get<int>(), 0);
    EXPECT_TRUE(info["Currencies"].contains("HC"));
    EXPECT_EQ(info["Inventory"].size(), 3u);
    for (const char* key : {"DriverLevel", "Stats", "BikeStatus", "OneTimePurchases", "DailyQuestsProgress"})
        EXPECT_TRUE(info["ReadOnlyData"].contains(key)) << key;
    const auto xp = std::ranges::find_if(info["Statistics"], [](const Json& s) { return s["Name"] == "Xp"; });
    EXPECT_EQ((*xp)["Value"], 0);
    // A record's Value is a text that holds JSON, so it has to be parsed once more.
    const Json bike = Json::parse(info["ReadOnlyData"]["BikeStatus"]["Value"].get<std::string>());
    EXPECT_EQ(bike.size(), 5u);
    EXPECT_EQ(bike["EngineStatus"]["StatValue"], 0.95);
    EXPECT_LT(bike["EngineStatus"]["TuningKitValue"].get<double>(), 1.0);
}

TEST_F(CareerServer, AnEndPaysOnceAndAReplayedEndAnswersTheSame) {
    const Json me = SignIn("phone");
    Run(me, "Login", {{"DeviceId", "phone"}});
    // Opened and left, as by a game that crashed in the race; the next Open makes it void.
    const std::string crashed = Open(me);
    const std::string session = Open(me);
    EXPECT_EQ(Run(me, "EndSession", Race(crashed, 1))["code"], 34) << "a later start replaces an open session";

    const int before = Info(me)["Currencies"]["SC"];
    const Json answer = Run(me, "EndSession", Race(session, 2));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    for (const char* list : {"levelUpRewards", "questRewards"})
        EXPECT_TRUE(answer["Rewards"][list].is_array()) << list;
    const int paid = Info(me)["Currencies"]["SC"];
    EXPECT_GT(paid, before);

    // The replay claims first place where the real end said second. An equal answer shows that the
    // first result stands and is not worked out again.
    EXPECT_EQ(Run(me, "EndSession", Race(session, 1)), answer);
    EXPECT_EQ(Info(me)["Currencies"]["SC"], paid) << "the second end pays nothing";

    // What the race paid is the backend's, whatever became of the game since: a new sign-in reads it all.
    const Json again = SignIn("phone");
    const Json info = Info(again);
    EXPECT_EQ(info["Currencies"]["SC"], paid);
    const auto lap =
        std::ranges::find_if(info["Statistics"], [](const Json& s) { return s["Name"] == "lap_valcorra"; });
    ASSERT_NE(lap, info["Statistics"].end());
    // A lap is kept as negative milliseconds, so that the greater value is the faster lap: -101250
    // is above -102000.
    EXPECT_EQ((*lap)["Value"], -101250);

    // The session exists and has been paid, yet another player gets the same code as for one that
    // is no longer valid.
    const Json other = SignIn("thief");
    EXPECT_EQ(Run(other, "EndSession", Race(session, 1))["code"], 34) << "another player's session is none of his";
}

TEST_F(CareerServer, ALapFasterThanTheCircuitAllowsStaysOffItsBoardAndTheRacePaysAsBefore) {
    std::ifstream file(BuildFolder() / "content/server/career/circuits.json");
    const std::int64_t shortest = Json::parse(file).at("tracks").at("valcorra").at("shortestLapMs");
    ASSERT_GT(shortest, 50000) << "the build's table gives valcorra's shortest lap from its ideal one";

    const Json me = SignIn("phone");
    Run(me, "Login", {{"DeviceId", "phone"}});
    // The statistic's value, or null when the player has none, which is how a lap that was turned
    // away shows.
    const auto board = [&]() -> Json {
        const Json statistics = Info(me)["Statistics"];
        const auto lap = std::ranges::find_if(statistics, [](const Json& s) { return s["Name"] == "lap_valcorra"; });
        return lap != statistics.end() ? (*lap)["Value"] : Json();
    };
    // Races once in a session of its own, always in second place, and gives back the currency and
    // XP paid, so that two races can be compared as one value.
    const auto end = [&](const Json& laps) {
        Json race = Race(Open(me), 2);
        race["Results"]["LapTimes"] = laps;
        const Json answer = Run(me, "EndSession", race);
        EXPECT_EQ(answer["code"], 0) << answer.dump();
        const Json& reward = answer["Rewards"]["raceReward"];
        return Json{reward["SoftCurrency"], reward["XP"]};
    };
    const Json paid = end(Json::array({1}));
    EXPECT_EQ(board(), Json()) << "a lap of 1 ms went on the board";
    // One millisecond under the limit is still too fast for the board, but the pay is not touched.
    EXPECT_EQ(end(Json::array({shortest - 1})), paid) << "the race pays the same whatever its laps";
    EXPECT_EQ(board(), Json());
    // Laps are judged one by one: the two impossible ones are dropped, and 101250 still counts.
    EXPECT_EQ(end(Json::array({1, shortest - 1, 101250})), paid);
    EXPECT_EQ(board(), -101250) << "the fastest lap that the circuit allows";
    // The limit itself is allowed, and being faster than 101250 it takes that lap's place.
    end(Json::array({shortest}));
    EXPECT_EQ(board(), -shortest);
}

TEST_F(CareerServer, TheAccountBelongsToOneDeviceUntilItsLogoutOrAForcedLogin) {
    const Json me = SignIn("phone");
    EXPECT_EQ(Run(me, "Login", {{"DeviceId", "phone"}})["code"], 0);
    // Without Force the account stays with the phone, and the tablet learns so from code 33.
    const Json refused = Run(me, "Login", {{"DeviceId", "tablet"}, {"Force", false}});
    EXPECT_EQ(refused["code"], 33);
    EXPECT_FALSE(refused["success"]);
    EXPECT_EQ(Run(me, "Login", {{"DeviceId", "tablet"}, {"Force", true}})["code"], 0);
    // The forced login moved the account to the tablet, so the phone can no longer log it out.
    EXPECT_EQ(Run(me, "Logout", {{"DeviceId", "phone"}})["code"], 33);
    EXPECT_EQ(Run(me, "Logout", {{"DeviceId", "tablet"}})["code"], 0);
    // No Force is needed here, as the tablet's logout left the account free.
    EXPECT_EQ(Run(me, "Login", {{"DeviceId", "phone"}})["code"], 0);
    EXPECT_EQ(Run(me, "AddHC", {{"Amount", 100}, {"CurrencyType", "HC"}})["code"], 35);
}

TEST_F(CareerServer, TheRivalsAreOnTheBoardsOnceWhateverTheRestarts) {
    // Nobody has signed in during this test, so the rows counted are those that the backend made
    // itself. The -1 for a missing row cannot pass for a count.
    const auto rivals = [&] {
        Transaction tx(Backend->Db());
        Statement count = tx.Prepare("SELECT COUNT(*) FROM statistics WHERE name = 'Xp'");
        return count.Next() ? count.Int(0) : -1;
    };
    EXPECT_EQ(rivals(), 5);
    // A second backend on the same folder while the first still runs. Building it is the whole
    // step, its host is never started; if it added the rivals again, the count would be 10.
    LocalServer host;
    BackendServer restarted(host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"});
    EXPECT_EQ(rivals(), 5);
}

// Whichever write of the database fails, once as on a full disk or from then on as in a power cut (after which the
// server starts again), the end is reported failed or is kept whole; and the game's retry of the end pays the race
// once, whether the failed end was kept or not.
TEST_F(CareerServer, WhicheverWriteOfTheDatabaseFailsAnEndIsPaidOnceAndAFailureIsReported) {
    const Json me = SignIn("phone");
    Run(me, "Login", {{"DeviceId", "phone"}});
    const auto balance = [&] { return Info(me)["Currencies"]["SC"].get<int>(); };
    int failures = 0;
    for (const auto fault : {FaultyDatabaseDisk::Fault::DiskFull, FaultyDatabaseDisk::Fault::PowerCut}) {
        // Moves the fault one operation further each round, until an end goes through without
        // meeting it. If an end had 8 operations, rounds 0 to 7 would fail and round 8 would
        // finish the loop. `failed` starts at 1 only to let the first round in.
        for (int operation = 0, failed = 1; failed; ++operation) {
            SCOPED_TRACE(fmt::format("fault {}, operation {}", int(fault), operation));
            // The session and the balance come before the fault is set, so that their own work on
            // the database is not what fails.
            const std::string session = Open(me);
            const int before = balance();
            // Optional, so that the fault can be taken away in the middle of the round, before the
            // retry.
            std::optional<FaultyDatabaseDisk> disk(std::in_place, operation, fault);
            // Sent with Post because Run would fail the test on an execution error, which is a
            // proper answer here.
            const Json reply = Post("ExecuteFunction",
                                    {{"Entity",
                                      {{"Id", me["Info"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccountId"]},
                                       {"Type", me["Entity"]["Type"]}}},
                                     {"FunctionName", "EndSession"},
                                     {"FunctionParameter", Race(session, 2)}},
                                    me["SessionToken"]);
            // Must be asked before the reset, which destroys the object that knows.
            failed = disk->HasFailed();
            disk.reset();
            // The restart comes after the fault is gone, so that the new server opens the database
            // on a working disk.
            if (fault == FaultyDatabaseDisk::Fault::PowerCut && failed)
                Restart();
            // A reply that is no JSON, a refused call, an execution error and a code other than 0
            // all count as not done. The -1 stands in for a missing code, so that it is not taken
            // for success.
            const bool done = reply.is_object() && reply.contains("Result") &&
                              reply["Result"].value("FunctionResult", Json::object()).value("code", -1) == 0;
            EXPECT_EQ(done, !failed) << reply.dump();
            failures += failed;

            // What the failed end left behind, read before the retry can change it. It may be
            // nothing or the full pay, but no amount between.
            const int kept = balance();
            // The same session again: it pays if the first end was lost, and only repeats the
            // answer if it was kept.
            ASSERT_EQ(Run(me, "EndSession", Race(session, 2))["code"], 0) << "the game's retry";
            const int paid = balance();
            EXPECT_GT(paid, before);
            EXPECT_THAT(kept, testing::AnyOf(before, paid)) << "a part of the end was kept";
            EXPECT_EQ(Run(me, "EndSession", Race(session, 2))["code"], 0);
            EXPECT_EQ(balance(), paid) << "paid twice";
        }
    }
    // Guards the loops themselves: if the faults never struck, each would end after one round and
    // prove nothing.
    EXPECT_GT(failures, 10);
}

} // namespace
} // namespace Orvo::Server
