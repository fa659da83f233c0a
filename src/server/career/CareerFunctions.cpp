/*
 * Runs a player's career calls: login and logout, the start and end of a race session, and a
 * developer's top-up. Arguments are read first, and a Refusal thrown while reading them becomes
 * the answer through Refusable. StartSession stores the track, difficulty and step of the race;
 * EndSession combines that row with the client's results, and Settle pays, wears the bike and
 * updates the records. The answer is stored with the ended session, so that a repeated call can be
 * answered without paying again.
 */
#include "server/career/CareerFunctions.h"

#include "server/career/BikeStatus.h"
#include "server/career/CallArguments.h"
#include "server/career/Levels.h"
#include "server/career/Quests.h"
#include "server/career/RaceStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

constexpr int MaxCountedIncidents = 500; ///< Collisions or falls beyond this wear nothing more.

// Pays for each level in the list, so a gain that passes two levels at once earns both prizes.
void GrantLevelPrizes(CareerStore& store, const Economy& economy, const std::vector<int>& levels) {
    for (const int level : levels) {
        const LevelPrize prize = economy.PrizeOf(level);
        Pay(store, "SC", prize.SoftCurrency);
        Pay(store, "HC", prize.HardCurrency);
        for (const std::string& item : prize.Items)
            store.GrantItem(item);
    }
}

/// Reads the bike and writes it back, so that kits which expired since are gone from what the client reads.
BikeStatus RefreshBike(CareerStore& store, const Economy& economy) {
    // Write also works out the stat values again, so they match the kits that are left. A player
    // without a record gets a new bike stored.
    BikeStatus bike = BikeStatus::Read(store.ReadOnlyData("BikeStatus"), economy.BikeStats, store.Now());
    store.SetReadOnlyData("BikeStatus", bike.Write(economy.BikeStats));
    return bike;
}

// "EndSession"

struct EndRequest {
    std::string SessionId;
    // A value below 1 means that the race gave no finishing place.
    int Position = -1;
    std::vector<std::int64_t> LapTimes; ///< Milliseconds, fastest first.
    RaceContribution Race;
    int Collisions = 0;
    double OnroadKm = 0.0;
};

// Turns the client's report into bounded figures without touching the store. A malformed field
// throws a Refusal, while a count or distance that is merely too large is cut down.
EndRequest ReadEndRequest(const json& body, const Economy& economy) {
    const Arguments args(body, "EndSession");
    EndRequest request;
    request.SessionId = args.Id("SessionId");

    const Arguments results = args.Record("Results");
    request.Position = static_cast<int>(results.Integer("Position", -1, 1000));
    const nlohmann::json& laps = results.At("LapTimes");
    if (!laps.is_array())
        results.Fail("LapTimes", "must be a list");
    // An empty list passes; RecordLap then has nothing to record.
    for (const nlohmann::json& lap : laps) {
        if (!lap.is_number_integer() || lap.get<std::int64_t>() <= 0)
            results.Fail("LapTimes", "must hold whole milliseconds above 0");
        request.LapTimes.push_back(lap.get<std::int64_t>());
    }
    // RecordLap searches this list with lower_bound, which needs ascending order.
    std::ranges::sort(request.LapTimes);

    const Arguments stats = args.Record("RaceStatistics");
    // The upper limit is what makes the cast to int lossless.
    const auto count = [&](const char* name) {
        return static_cast<int>(stats.Integer(name, 0, std::numeric_limits<std::int32_t>::max()));
    };
    // Distances past what a race can cover count as that much, so that a wild figure neither pays nor wears more.
    const auto km = [&](const char* name) { return std::min(stats.Amount(name), economy.MaxKm); };
    // Cut, not refused: 800 reported collisions count as 500.
    request.Collisions = std::min(count("CollisionCount"), MaxCountedIncidents);
    request.Race = {.Position = request.Position,
                    .Falls = std::min(count("FallCount"), MaxCountedIncidents),
                    .OffroadKm = km("KmOffroad"),
                    .Wheelies = count("WheeliesCount"),
                    .Stoppies = count("StoppiesCount")};
    request.OnroadKm = km("KmOnroad");
    // The value is dropped, but the call still refuses a report in which the field is missing,
    // negative or not a number.
    stats.Amount("KmTotal"); // The client's sum of the two; the server adds them itself.
    // Both parts are capped already, yet their sum can pass the cap again: with a MaxKm of 50, 40
    // km on the road and 30 km off it count as 50.
    request.Race.Km = std::min(request.OnroadKm + request.Race.OffroadKm, economy.MaxKm);
    return request;
}

// What a race earns, before Pay holds the balance to its limit.
struct Payment {
    std::int64_t SC = 0;
    std::int64_t XP = 0;
};

// Distance pays in any case, a finishing place pays on top. The factor of difficulty and step
// applies to the place alone. With 10 SC per km, 12.34 km give 123 SC; a place worth 200 at a
// factor of 1.5 adds 300.
Payment PayFor(const Economy& economy, const SessionRow& session, const EndRequest& request) {
    // at() throws for an unknown key; StartSession admits only steps that StepKinds holds.
    const std::string& kind = economy.StepKinds.at(session.GameModeStep);
    const double factor = economy.DifficultyFactors.at(session.DifficultyId) * economy.StepKindFactors.at(kind);
    Payment payment{.SC = std::llround(request.Race.Km * economy.ScPerKm),
                    .XP = std::llround(request.Race.Km * economy.XpPerKm)};
    if (request.Position >= 1) {
        payment.SC += std::llround(Economy::ByPosition(economy.PositionSC, request.Position) * factor);
        payment.XP += std::llround(Economy::ByPosition(economy.PositionXP, request.Position) * factor);
    }
    return payment;
}

// Race.Km includes the off-road part, so an off-road kilometre costs PerKm and PerOffroadKm
// together. With 0.001 and 0.002, 20 km of which 5 are off-road cost 0.02 + 0.01 = 0.03.
void Wear(BikeStatus& bike, const Economy& economy, const EndRequest& request) {
    for (size_t i = 0; i < ComponentKeys.size(); ++i) {
        const ComponentWear& wear = economy.Wear.at(ComponentKeys[i]);
        ComponentStatus& component = bike.Components[i];
        const double loss = wear.PerKm * request.Race.Km + wear.PerOffroadKm * request.Race.OffroadKm +
                            wear.PerCollision * request.Collisions + wear.PerFall * request.Race.Falls;
        // Wear stops at the floor, and never lifts a component that lies below it already.
        const double floor = std::min(component.Integrity, economy.MinIntegrity);
        // With a floor of 0.2, a component at 0.25 that loses 0.1 ends at 0.2, and one that is at
        // 0.1 already stays at 0.1.
        component.Integrity = std::max(component.Integrity - loss, floor);
    }
}

/// The fastest lap that the circuit allows goes on its board; one faster still is not believed, and pays as before.
void RecordLap(CareerStore& store, const Economy& economy, const SessionRow& session, const EndRequest& request) {
    const std::int64_t shortest = economy.ShortestLapMs.at(session.TrackId);
    // The first lap that is not below the limit, hence the fastest believable one. With a limit of
    // 60000, the laps 40000, 61000 and 63000 give 61000.
    const auto lap = std::ranges::lower_bound(request.LapTimes, shortest);
    // Reached when there are no laps or all of them are too fast.
    if (lap == request.LapTimes.end())
        return;
    const std::string& board = economy.TrackLeaderboards.at(session.TrackId);
    const std::int64_t value = -*lap; // Boards keep the largest: a lap's negated milliseconds.
    // A stored -62000 gives way to -61000, the quicker lap; an equal time writes nothing.
    if (const std::optional<std::int64_t> best = store.Statistic(board); !best || *best < value)
        store.SetStatistic(board, value);
}

// Adds one race to the running totals. Finishing counts need a place of 1 or better, while
// distance, tricks and the chosen driver, track and step count for every settled session.
void RecordStats(CareerStore& store, const Economy& economy, const SessionRow& session, const EndRequest& request,
                 const BikeStatus& bikeAtStart) {
    RaceStats stats = RaceStats::Read(store.ReadOnlyData("Stats"));
    const RaceContribution& race = request.Race;
    const bool result = race.Position >= 1;
    if (result) {
        stats.Add("RaceCompleted", 1);
        stats.Count("Position", std::to_string(race.Position));
        if (economy.StepKinds.at(session.GameModeStep) == "qualifying")
            stats.Count("Pole3Won", std::to_string(race.Position));
    }
    stats.Count("GameModeStep", session.GameModeStep);
    stats.Count("SelectedDriver", session.DriverId);
    stats.Count("SelectedTrack", session.TrackId);
    stats.Add("Wheelie", race.Wheelies);
    stats.Add("Stoppie", race.Stoppies);
    stats.Add("DistanceTraveled", std::llround(race.Km * 1000.0)); // metres
    stats.Add("DistanceTraveledOffRoad", std::llround(race.OffroadKm * 1000.0));
    stats.Add("DistanceTraveledOnTrack", std::llround(request.OnroadKm * 1000.0));
    // Both tests use the bike as it was before this race's wear; afterwards, a bike that was
    // intact could lie below 1 and would be missed.
    if (bikeAtStart.IsTuned())
        stats.Add("RunUsingUpgradedBike", 1);
    if (bikeAtStart.IsFullyRepaired())
        stats.Add("RunUsingFullyRepairedBike", 1);
    store.SetReadOnlyData("Stats", stats.Write());
}

/// Pays the race and the quests that it completes, wears the bike and records the race; returns the answer.
json Settle(CareerStore& store, const Economy& economy, const SessionRow& session, const EndRequest& request) {
    // A player without the statistic starts from 0. The starting value is kept apart because the
    // answer shows the levels before and after.
    const std::int64_t startXp = store.Statistic("Xp").value_or(0);
    std::int64_t xp = startXp;
    // Every gain starts from the running total, so a level is reached only once. If a level begins
    // at 1000, going from 900 by 150 reaches it, and a quest's 100 then starts from 1050. The
    // total stops at MaxBalance and goes to the store once, after the last gain.
    const auto gainXp = [&](std::int64_t gain) {
        Climb climb = Climb::Of(economy, xp, gain);
        xp = std::min(xp + gain, MaxBalance);
        GrantLevelPrizes(store, economy, climb.LevelsReached);
        return climb;
    };
    json levelUps = json::array();

    const Payment payment = PayFor(economy, session, request);
    Pay(store, "SC", payment.SC);
    const Climb race = gainXp(payment.XP);
    levelUps.insert(levelUps.end(), race.LevelUps.begin(), race.LevelUps.end());
    const json raceReward = {{"SoftCurrency", payment.SC},
                             {"XP", payment.XP},
                             {"LevelProgression", race.Progression},
                             {"LevelUps", race.LevelUps}};

    json questRewards = json::array();
    // The quests come after the race's own payment, so their level progress continues from it.
    DailyQuests quests = DailyQuests::Current(store, economy);
    RaceContribution run = request.Race;
    // Only steps of the kind "race" set this; a qualifying run, for example, advances the quests
    // with the flag off.
    run.Raced = economy.StepKinds.at(session.GameModeStep) == "race";
    for (const QuestTemplate* quest : quests.Advance(run)) {
        const QuestPrize& prize = economy.QuestPrizes.at(quest->RewardKind);
        Pay(store, "SC", prize.SoftCurrency);
        Pay(store, "HC", prize.HardCurrency);
        const Climb climb = gainXp(prize.XP);
        levelUps.insert(levelUps.end(), climb.LevelUps.begin(), climb.LevelUps.end());
        questRewards.push_back({{"questId", quest->Id},
                                {"XP", prize.XP},
                                {"SoftCurrency", prize.SoftCurrency},
                                {"HardCurrency", prize.HardCurrency},
                                {"Items", json::array()},
                                {"LevelProgression", climb.Progression},
                                {"LevelUps", climb.LevelUps}});
    }
    // Saved after the loop, so that the progress made by Advance lasts beyond this call.
    quests.Save(store);

    // The statistic and the level record are written from the same total and must change together.
    store.SetStatistic("Xp", xp);
    store.SetReadOnlyData("DriverLevel", LevelState::Of(economy, xp).ToJson().dump());

    // A kit that expired during the race is dropped by this read, so it counts neither in the
    // stats nor in the reported start status.
    const BikeStatus before = BikeStatus::Read(store.ReadOnlyData("BikeStatus"), economy.BikeStats, store.Now());
    // Wear works on a copy, because the stats and the answer still need the bike as it was.
    BikeStatus after = before;
    Wear(after, economy, request);
    store.SetReadOnlyData("BikeStatus", after.Write(economy.BikeStats));

    RecordStats(store, economy, session, request, before);
    RecordLap(store, economy, session, request);

    json answer = Answer(CareerCode::None);
    // Level-ups appear twice on purpose: with the race or quest that caused them, and gathered in
    // order in levelUpRewards.
    answer["Rewards"] = {{"raceReward", raceReward},
                         {"levelUpRewards", levelUps},
                         {"questRewards", questRewards},
                         {"cumulatedLevelProgression",
                          {{"startLevel", LevelState::Of(economy, startXp).ToJson()},
                           {"endLevel", LevelState::Of(economy, xp).ToJson()}}}};
    answer["BikeStatusChange"] = {{"StartStatus", before.ToJson(economy.BikeStats)},
                                  {"EndStatus", after.ToJson(economy.BikeStats)}};
    return answer;
}

} // namespace

// Success follows from the code alone, so the two fields cannot disagree.
json Answer(CareerCode code, std::string message) {
    return {{"code", static_cast<int>(code)}, {"success", code == CareerCode::None}, {"message", std::move(message)}};
}

// The DriverLevel record marks a player who has been set up. Login calls this each time it lets a
// device in, and without the test each login would pay the starting currencies again.
void GrantStartingRecords(CareerStore& store, const Economy& economy) {
    if (store.ReadOnlyData("DriverLevel"))
        return;
    for (const auto& [code, amount] : economy.StartCurrencies)
        Pay(store, code, amount);
    for (const std::string& item : economy.StartItems)
        store.GrantItem(item);
    if (!store.Statistic("Xp"))
        store.SetStatistic("Xp", 0);
    store.SetReadOnlyData("DriverLevel", LevelState::Of(economy, 0).ToJson().dump());
    store.SetReadOnlyData("Stats", RaceStats().Write());
    store.SetReadOnlyData("BikeStatus", BikeStatus::New(economy.BikeStats).Write(economy.BikeStats));
    store.SetReadOnlyData("OneTimePurchases", json{{"PurchasedItems", json::array()}}.dump());
}

json Login(CareerStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        // The client knows only the codes 0, 30 and 33 here: bad arguments are a generic failure.
        const Arguments login(args, "Login", CareerCode::GenericFailure);
        const std::string device = login.Id("DeviceId");
        const bool force = login.Flag("Force", false);

        // The device on record may log in again without Force, and so may any device when none is
        // on record. The test stands before the first write, so a refused login leaves the holder
        // in place.
        const std::optional<std::string> holder = TextOf(store.InternalData(InternalKeys::Device));
        if (holder && *holder != device && !force)
            return Answer(CareerCode::DeviceIdMismatch, "The account is in use on another device");

        GrantStartingRecords(store, economy);
        // Logout clears only the first of these two keys; the second still names the device
        // afterwards.
        store.SetInternalData(InternalKeys::Device, Text(device));
        store.SetInternalData(InternalKeys::LastLoginDevice, Text(device));
        RefreshBike(store, economy);
        const DailyQuests quests = DailyQuests::AtLogin(store, economy);

        json answer = Answer(CareerCode::None);
        answer["BikeStatDefinition"] = {{"ComponentIntegrityFactor", economy.BikeStats.ComponentIntegrityFactor},
                                        {"StatValueSteps", economy.BikeStats.StatValueSteps}};
        answer["QuestPack"] = {{"Quests", quests.Definitions()}};
        answer["DownloadHcPrice"] = economy.DownloadHcPrice;
        answer["ManufacturerUnlockHcPrice"] = economy.ManufacturerUnlockHcPrice;
        answer["FreeDownloadKeys"] = economy.FreeDownloadKeys;
        return answer;
    });
}

// With no holder on record this succeeds too, so a repeated logout is no error. A device that is
// not the holder cannot log the other one out.
json Logout(CareerStore& store, const Economy&, const json& args) {
    return Refusable([&] {
        const std::string device = Arguments(args, "Logout").Id("DeviceId");
        const std::optional<std::string> holder = TextOf(store.InternalData(InternalKeys::Device));
        if (holder && *holder != device)
            return Answer(CareerCode::DeviceIdMismatch, "The account is in use on another device");
        // Removing the entry lets the next login come from another device without Force.
        store.SetInternalData(InternalKeys::Device, std::nullopt);
        return Answer(CareerCode::None);
    });
}

json StartSession(CareerStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        const Arguments start(args, "StartSession");
        // These values are kept on the server, and EndSession settles by them; the report at the
        // end does not name them again.
        SessionRow session{.TrackId = start.Id("TrackId"),
                           .BikeId = start.Id("BikeId"),
                           .DriverId = start.Id("DriverId"),
                           .DifficultyId = start.Id("DifficultyId"),
                           .GameModeStep = start.Id("GameModeStep"),
                           .StartedAt = store.Now()};
        // Track and step are later looked up with at(), which throws on a missing key. Refusing
        // unknown names here keeps a session from being opened that could not be settled.
        if (!economy.TrackLeaderboards.contains(session.TrackId))
            start.Fail("TrackId", "names no track of the server's: " + session.TrackId);
        if (!economy.StepKinds.contains(session.GameModeStep))
            start.Fail("GameModeStep", "names no step of the server's: " + session.GameModeStep);
        if (std::ranges::find(economy.Difficulties, session.DifficultyId) == economy.Difficulties.end())
            start.Fail("DifficultyId", "names no difficulty of the server's: " + session.DifficultyId);

        // Comes after all checks, because it writes.
        RefreshBike(store, economy);
        json answer = Answer(CareerCode::None);
        answer["sessionId"] = store.OpenSession(std::move(session));
        return answer;
    });
}

// The report is parsed before the session is looked up, so even a repeated call must be well
// formed to get its answer.
json EndSession(CareerStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        const EndRequest request = ReadEndRequest(args, economy);
        const std::optional<SessionRow> session = store.FindSession(request.SessionId);
        if (!session)
            return Answer(CareerCode::SessionNotOpen, "EndSession.SessionId names no session of this player");
        switch (session->Status) {
        // A client that lost the first answer can ask again: it gets the stored one, and nothing
        // is paid or worn a second time.
        case SessionRow::State::Ended: return json::parse(session->Answer);
        case SessionRow::State::Replaced:
            return Answer(CareerCode::SessionNotOpen, "EndSession.SessionId was replaced by a later session");
        case SessionRow::State::Open: break;
        }
        json answer = Settle(store, economy, *session, request);
        // Stores the answer and ends the session. Without this step, the same report would be
        // settled again on the next call.
        store.EndSession(session->Id, answer.dump());
        return answer;
    });
}

json AddHC(CareerStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        // Checked before the arguments, so a server without the aids gives the same answer to any
        // input.
        if (!economy.DeveloperAids)
            return Answer(CareerCode::NotEnabled, "AddHC is a developer aid, and this server has it switched off");
        const Arguments add(args, "AddHC");
        const std::int64_t amount = add.Integer("Amount", 1, MaxBalance);
        const std::string currency = add.Id("CurrencyType");
        if (currency != "HC" && currency != "SC")
            add.Fail("CurrencyType", "must be \"HC\" or \"SC\"");
        // The call succeeds even when the balance has little room left: at 2147483600, a request
        // for 100 adds 47.
        Pay(store, currency, amount);
        return Answer(CareerCode::None);
    });
}

} // namespace Orvo::Server::Career
