// The career's rules on a store that keeps one player's records in memory; the same functions run on the backend's
// database in CareerFunctionsTest.
#include "server/MemoryRecords.h"
#include "server/career/BikeStatus.h"
#include "server/career/CareerFunctions.h"
#include "server/career/Levels.h"
#include "support/RuntimeTest.h"

#include <gmock/gmock.h>

#include <fstream>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

// Adds statistics, items and sessions to the currencies, read-only records and clock that the
// tests use from the base. Everything stays public, so a test can set a balance or read a record
// directly without going through a career function.
class MemoryStore final : public MemoryRecords<CareerStore> {
public:
    std::optional<std::int64_t> Statistic(const std::string& name) override { return Find(Statistics, name); }
    void SetStatistic(const std::string& name, std::int64_t value) override { Statistics[name] = value; }
    void GrantItem(const std::string& catalogId) override { Items.push_back(catalogId); }
    std::optional<SessionRow> FindSession(const std::string& id) override { return Find(Sessions, id); }
    // Keeps at most one session open: an open row is marked Replaced before the new one goes in,
    // while ended rows keep their state and answer. Rows are not erased here, so counting them
    // gives a fresh id each time: S1 for the first session, S2 for the second.
    std::string OpenSession(SessionRow session) override {
        for (auto& [id, row] : Sessions)
            if (row.Status == SessionRow::State::Open)
                row.Status = SessionRow::State::Replaced;
        session.Id = "S" + std::to_string(Sessions.size() + 1);
        // The comma runs the assignment first and then returns the id from the local copy.
        return Sessions[session.Id] = session, session.Id;
    }
    // The answer is kept with the row so that a repeated end can be given the same reply. An
    // unknown id makes at() throw, so the caller must have found the session first.
    void EndSession(const std::string& id, const std::string& answer) override {
        Sessions.at(id).Status = SessionRow::State::Ended;
        Sessions.at(id).Answer = answer;
    }

    // Records are held as JSON text and parsed anew on each call. The result is a temporary: a
    // loop over one of its parts has to keep the whole value in a variable first. A key that was
    // not written makes at() throw.
    json ReadOnlyJson(const std::string& key) { return json::parse(ReadOnly.at(key)); }

    std::map<std::string, std::int64_t> Statistics;
    std::vector<std::string> Items;
    std::map<std::string, SessionRow> Sessions;
};

// A quarter of a kilometre is always off-road and the rest on-road, so the default 4.0 splits into
// 0.25 and 3.75. A km below 0.25 makes KmOnroad negative, which one of the refusal cases relies
// on. The second lap is the faster one, so a best lap cannot be mistaken for the first.
json RaceArgs(const std::string& session, int position, double km = 4.0, int falls = 0) {
    return {{"SessionId", session},
            {"Results", {{"Position", position}, {"LapTimes", {91000, 90100}}}},
            {"RaceStatistics",
             {{"CollisionCount", 1},
              {"FallCount", falls},
              {"KmOffroad", 0.25},
              {"KmOnroad", km - 0.25},
              {"KmTotal", km},
              {"WheeliesCount", 2},
              {"StoppiesCount", 0}}}};
}

// Replaces whole top-level values and does not merge inside them. Passing RaceStatistics with
// FallCount alone therefore drops the other counts, which is how a missing field is tested. The
// base is taken by value, so Start stays as it is.
json With(json base, const json& changes) {
    base.update(changes);
    return base;
}

const json Start = {{"TrackId", "aldmere"},
                    {"BikeId", "valdoro"},
                    {"DriverId", "varrani"},
                    {"DifficultyId", "medium"},
                    {"GameModeStep", "Laps"}};

class CareerRules : public testing::Test {
public:
    // The economy is the one the build ships, so most expectations compare with its fields instead
    // of fixed amounts. Each test gets its own fixture, so it may change Shipped or Store without
    // touching the others.
    CareerRules() : Shipped(Economy::Load(Platform::BuildFolder() / "content/server/career")) {}

    json LoggedIn(const std::string& device = "phone", bool force = false) {
        return Login(Store, Shipped, {{"DeviceId", device}, {"Force", force}});
    }
    std::string Open() { return StartSession(Store, Shipped, Start)["sessionId"]; }

    Economy Shipped;
    MemoryStore Store;
};

TEST_F(CareerRules, AStatComesFromWearAndTuningByTheSteps) {
    const BikeStatDefinition definition{0.5, {0.8, 0.85, 0.9, 0.95}, 0.84};
    // Values are compared exactly, so a stat has to be the step itself and not something near it.
    // An untuned part drops from 0.95 to 0.9 between integrity 0.96 and 0.95, a part worn to zero
    // still gives 0.8, and a kit of 0.92 on a new part goes past the last step to 1.0.
    for (const auto& [integrity, tuning, stat] : {std::tuple{1.0, 0.84, 0.95},
                                                  {0.8, 0.84, 0.85},
                                                  {1.0, 0.92, 1.0},
                                                  {0.0, 0.84, 0.8},
                                                  {0.96, 0.84, 0.95},
                                                  {0.95, 0.84, 0.9}})
        EXPECT_EQ(definition.StatValue(integrity, tuning), stat) << integrity << " " << tuning;

    BikeStatus bike = BikeStatus::New(definition);
    // The last argument is the expiry. The bike is read back at 100, so the engine's kit, which
    // expires at that very moment, still counts, while the suspension's 99 has passed.
    bike.Components[0].Tune("tuning_engine_rare", 0.92, 100);
    bike.Components[1].Tune("tuning_suspension_rare", 0.92, 99);
    const BikeStatus read = BikeStatus::Read(bike.Write(definition), definition, 100);
    EXPECT_TRUE(read.Components[0].IsTuned());
    EXPECT_FALSE(read.Components[1].IsTuned()) << "an expired kit is dropped when read";
    const json written = read.ToJson(definition);
    // With its kit of 0.92 the engine matches the third case above. The suspension falls back to
    // the untuned 0.84 and a null id, just as if no kit had been fitted.
    EXPECT_EQ(written["EngineStatus"]["StatValue"], 1.0);
    EXPECT_EQ(written["SuspensionStatus"]["TuningKitValue"], 0.84);
    EXPECT_TRUE(written["SuspensionStatus"]["TuningKitId"].is_null());

    const std::vector<std::string> tags = {"repair", "tires", "exhaust"};
    // A tag that names no component, such as "repair", is skipped. The pointers lead into the
    // bike's own components, so they are valid only while it lives.
    EXPECT_EQ(bike.Tagged(tags), (std::vector{&bike.Components[2], &bike.Components[4]}));
    // "all" already selects the five parts, and "engine" beside it must not list the engine twice.
    EXPECT_EQ(bike.Tagged(std::vector<std::string>{"all", "engine"}).size(), 5u);
}

TEST_F(CareerRules, EveryTuningKitOfTheCatalogLiftsAPartThatWearHasNotPutOnTheLowestStep) {
    // Below 0.65 an untuned part sits on the lowest step, where even a perfect kit leaves it: a repair comes first.
    std::ifstream file(Platform::BuildFolder() / "content/server/catalogs/main.json");
    const BikeStatDefinition& stats = Shipped.BikeStats;
    // Held in a variable because the loop walks a part of it by reference.
    const json catalog = json::parse(file);
    int kits = 0;
    for (const json& item : catalog.at("Items")) {
        // CustomData is JSON text inside the JSON, so it takes a second parse. An item without it
        // is read as an empty object and skipped.
        const json data = json::parse(item.value("CustomData", "{}"));
        if (!data.contains("tuning"))
            continue;
        ++kits;
        const double tuning = data.at("tuning");
        // Counting whole percents reaches 1.0 exactly; adding 0.01 over and over would gather
        // rounding error and could miss the last value. Each kit is tried at 36 integrities.
        for (int percent = 65; percent <= 100; ++percent) {
            const double integrity = percent / 100.0;
            EXPECT_GT(stats.StatValue(integrity, tuning), stats.StatValue(integrity, stats.UntunedValue))
                << item.at("ItemId") << " at integrity " << integrity;
        }
    }
    // Without this the test would pass on a catalog in which no item carries a "tuning" value,
    // having compared nothing.
    EXPECT_GT(kits, 20);
}

TEST_F(CareerRules, EveryItemThatTheCareerGrantsIsInTheCatalog) {
    std::ifstream file(Platform::BuildFolder() / "content/server/catalogs/main.json");
    std::set<std::string> catalog;
    const json shipped = json::parse(file);
    for (const json& item : shipped.at("Items"))
        catalog.insert(item.at("ItemId").get<std::string>());
    // The economy names its items by id alone, so a misspelt id shows up only by looking it up in
    // the catalog. The level's number goes into the message because one id may stand under several
    // levels.
    for (const std::string& id : Shipped.StartItems)
        EXPECT_TRUE(catalog.contains(id)) << id;
    for (const auto& [level, items] : Shipped.LevelItems)
        for (const std::string& id : items)
            EXPECT_TRUE(catalog.contains(id)) << id << " of level " << level;
}

TEST_F(CareerRules, TheFirstLoginGrantsTheStartAndDrawsTheDaysQuests) {
    const json answer = LoggedIn();
    EXPECT_EQ(answer["code"], 0);
    EXPECT_TRUE(answer["success"]);
    // Three quests are drawn for the day, and the progress record below must hold an entry for
    // each of them.
    EXPECT_EQ(answer["QuestPack"]["Quests"].size(), 3u);
    EXPECT_EQ(answer["BikeStatDefinition"]["StatValueSteps"], json({0.8, 0.85, 0.9, 0.95}));
    EXPECT_EQ(Store.Currencies["SC"], Shipped.StartCurrencies.at("SC"));
    EXPECT_EQ(Store.Items, Shipped.StartItems);
    EXPECT_EQ(Store.Statistics.at("Xp"), 0);
    for (const char* key : {"DriverLevel", "Stats", "BikeStatus", "OneTimePurchases", "DailyQuestsProgress"})
        EXPECT_TRUE(Store.ReadOnly.contains(key)) << key;
    EXPECT_EQ(Store.ReadOnlyJson("DailyQuestsProgress")["ProgressPerQuest"].size(), 3u);

    // This hour must not cross into the next day, so the test depends on where the store's clock
    // starts. The 24 hours added further down reach another day whatever the hour.
    Store.Clock += 3600;
    EXPECT_EQ(LoggedIn()["QuestPack"], answer["QuestPack"]) << "the same day keeps its draw";
    EXPECT_EQ(Store.Currencies["SC"], Shipped.StartCurrencies.at("SC")) << "granted once";
    Store.Clock += 24 * 3600;
    EXPECT_NE(LoggedIn()["QuestPack"], answer["QuestPack"]);
}

TEST_F(CareerRules, AnotherDeviceNeedsForceAndLogoutFreesOnlyItsOwn) {
    LoggedIn("phone");
    // One device holds the login at a time. The tablet is refused both the login and the logout
    // while the phone holds it, takes it over by force, and then the phone is the one refused.
    // Once the tablet logs out, the phone gets in without force.
    const json refused = LoggedIn("tablet");
    EXPECT_EQ(refused["code"], 33);
    EXPECT_FALSE(refused["success"]);
    EXPECT_EQ(Logout(Store, Shipped, {{"DeviceId", "tablet"}})["code"], 33);
    EXPECT_EQ(LoggedIn("tablet", true)["code"], 0);
    EXPECT_EQ(LoggedIn("phone")["code"], 33);
    EXPECT_EQ(Logout(Store, Shipped, {{"DeviceId", "tablet"}})["code"], 0);
    EXPECT_EQ(LoggedIn("phone")["code"], 0);
    // The missing DeviceId is a bad argument, for which StartSession would answer 31.
    EXPECT_EQ(Login(Store, Shipped, {{"Force", true}})["code"], 30) << "the login speaks only 0, 30 and 33";
}

TEST_F(CareerRules, BadArgumentsAreRefusedByTheirField) {
    LoggedIn();
    const std::string session = Open();
    // The message has to name the field that failed. An array has no fields at all, so there the
    // name of the function stands in.
    const std::pair<json, const char*> cases[] = {
        {With(Start, {{"TrackId", "nowhere"}}), "TrackId"},
        {With(Start, {{"GameModeStep", 3}}), "GameModeStep"},
        {With(Start, {{"DifficultyId", "heroic"}}), "DifficultyId"},
        {json::array(), "StartSession"},
    };
    for (const auto& [args, field] : cases) {
        const json answer = StartSession(Store, Shipped, args);
        EXPECT_EQ(answer["code"], 31) << args;
        EXPECT_THAT(answer["message"].get<std::string>(), testing::HasSubstr(field));
    }
    // The session is open and valid, so each refusal comes from the one argument that is wrong.
    // Position is tried with -2 because -1 is a value the rules accept. The third case loses
    // CollisionCount through With, and a km of -1.0 gives a KmOnroad of -1.25.
    const std::pair<json, const char*> endCases[] = {
        {With(RaceArgs(session, 1), {{"Results", {{"Position", 1}, {"LapTimes", {-5}}}}}), "LapTimes"},
        {json(RaceArgs(session, -2)), "Position"},
        {With(RaceArgs(session, 1), {{"RaceStatistics", {{"FallCount", 1}}}}), "CollisionCount"},
        {json(RaceArgs(session, 1, -1.0)), "KmOnroad"},
    };
    for (const auto& [args, field] : endCases) {
        const json answer = EndSession(Store, Shipped, args);
        EXPECT_EQ(answer["code"], 31) << args;
        EXPECT_THAT(answer["message"].get<std::string>(), testing::HasSubstr(field));
    }
    EXPECT_EQ(Store.Sessions.at(session).Status, SessionRow::State::Open) << "a refusal ends nothing";
    // Well-formed arguments with an unknown session give 34, a code apart from the 31 of a bad
    // argument.
    EXPECT_EQ(EndSession(Store, Shipped, RaceArgs("S99", 1))["code"], 34);
    EXPECT_EQ(AddHC(Store, Shipped, {{"Amount", 5}, {"CurrencyType", "HC"}})["code"], 35);
}

TEST_F(CareerRules, ASessionPaysOnceAndALaterStartReplacesAnOpenOne) {
    LoggedIn();
    // Opening the second session replaces the first, as after a crash in the middle of a race, so
    // the first can no longer be ended for pay.
    const std::string crashed = Open();
    const std::string session = Open();
    EXPECT_EQ(EndSession(Store, Shipped, RaceArgs(crashed, 1))["code"], 34);

    const std::int64_t scBefore = Store.Currencies["SC"];
    const json answer = EndSession(Store, Shipped, RaceArgs(session, 1));
    ASSERT_EQ(answer["code"], 0) << answer;
    const json& race = answer["Rewards"]["raceReward"];
    EXPECT_GT(race["SoftCurrency"].get<int>(), 0);
    // Xp stood at 0 after the first login, so it must now equal the race's XP plus that of the
    // quests. The quests are summed because the day's draw decides how many of them one race
    // completes.
    EXPECT_EQ(
        Store.Statistics.at("Xp"), race["XP"].get<int>() + [&] {
            int quests = 0;
            for (const json& quest : answer["Rewards"]["questRewards"])
                quests += quest["XP"].get<int>();
            return quests;
        }());
    // The best lap, 90100 of 91000 and 90100, is stored negated, so a faster lap is a higher
    // value.
    EXPECT_EQ(Store.Statistics.at("lap_aldmere"), -90100);
    const std::int64_t scAfter = Store.Currencies["SC"];
    EXPECT_GT(scAfter, scBefore);

    // A repeated end gets the stored answer, so a client that lost the first reply can ask again
    // and still learn what it was paid.
    const json again = EndSession(Store, Shipped, RaceArgs(session, 1));
    EXPECT_EQ(again, answer);
    EXPECT_EQ(Store.Currencies["SC"], scAfter) << "the second end pays nothing";

    const json start = answer["BikeStatusChange"]["StartStatus"], end = answer["BikeStatusChange"]["EndStatus"];
    EXPECT_LT(end["TiresStatus"]["IntegrityValue"], start["TiresStatus"]["IntegrityValue"]);
    // The status the player is shown at the end must be the one that was saved.
    EXPECT_EQ(Store.ReadOnlyJson("BikeStatus"), end);
    const json stats = Store.ReadOnlyJson("Stats")["Stats"];
    // Finds a stat by its id and returns a copy. It does not check for a missing id, so ask only
    // for stats that a finished race has written.
    const auto stat = [&](const char* id) {
        return *std::ranges::find_if(stats, [&](const json& s) { return s["StatId"] == id; });
    };
    EXPECT_EQ(stat("RaceCompleted")["CumulatedValue"], 1);
    // Places are counted under text keys, since they are the keys of a JSON object.
    EXPECT_EQ(stat("Position")["Collection"]["1"], 1);
    // The 4.0 kilometres are kept as 4000 metres.
    EXPECT_EQ(stat("DistanceTraveled")["CumulatedValue"], 4000);
}

TEST_F(CareerRules, LevelUpBarsJoinUpAndTheLastEndsAtTheFinalProgress) {
    // Levels take 150, 250, 350...: 100 + 420 reaches level 3 with 120 into it.
    const Climb climb = Climb::Of(Shipped, 100, 420);
    // The total of 520 less 150 and 250 leaves 120, so two levels are gained and each has a bar of
    // its own.
    EXPECT_EQ(climb.LevelsReached, (std::vector{2, 3}));
    ASSERT_EQ(climb.LevelUps.size(), 2u);
    const json& first = climb.LevelUps[0]["progression"];
    const json& second = climb.LevelUps[1]["progression"];
    EXPECT_EQ(first["startLevel"]["Level"], 1);
    EXPECT_EQ(first["startLevel"]["CurrentLevelXP"], 100);
    EXPECT_EQ(first["endLevel"]["Level"], 2);
    // The first bar ends at the empty start of level 2, where the second begins. The second does
    // not stop at the empty start of level 3 but runs on to the 120, so no third bar is needed.
    EXPECT_EQ(first["endLevel"]["CurrentLevelProgress"], 0.0);
    EXPECT_EQ(second["startLevel"], first["endLevel"]);
    EXPECT_EQ(second["endLevel"], climb.Progression["endLevel"]);
    EXPECT_EQ(second["endLevel"]["CurrentLevelXP"], 120);
    EXPECT_EQ(climb.LevelUps[1]["softCurrency"], Shipped.PrizeOf(3).SoftCurrency);
    EXPECT_EQ(climb.LevelUps[1]["Items"], json::parse(R"([{"id": "repair_all_common", "amount": 1}])"));

    // Past the last level the bar stays full and further XP brings no level-ups, so no prize is
    // given for a level that does not exist.
    const LevelState top = LevelState::Of(Shipped, 100'000'000);
    EXPECT_EQ(top.Level, Shipped.TopLevel());
    EXPECT_EQ(top.ToJson()["CurrentLevelProgress"], 1.0);
    EXPECT_TRUE(Climb::Of(Shipped, 100'000'000, 500).LevelUps.empty());
}

TEST_F(CareerRules, QuestsPayInTheSessionThatCompletesThemAndNeverAgain) {
    LoggedIn();
    int completed = 0;
    std::set<std::string> paid;
    // The places run 1, 2, 3, 4 and round again over 8 km each, so quests of different kinds can
    // complete. The clock stands still, so all eight races count towards the same draw.
    for (int race = 0; race < 8; ++race) {
        const json answer = EndSession(Store, Shipped, RaceArgs(Open(), 1 + race % 4, 8.0));
        // Starts at the end of the race's own bar and moves on with each quest. After the last
        // quest it must equal the end of the cumulated bar, or equal the race's end if no quest
        // was paid.
        json bar = answer["Rewards"]["raceReward"]["LevelProgression"]["endLevel"];
        for (const json& quest : answer["Rewards"]["questRewards"]) {
            EXPECT_TRUE(paid.insert(quest["questId"]).second) << quest["questId"];
            EXPECT_EQ(quest["LevelProgression"]["startLevel"], bar) << "each bar starts where the one before ended";
            bar = quest["LevelProgression"]["endLevel"];
            ++completed;
        }
        EXPECT_EQ(answer["Rewards"]["cumulatedLevelProgression"]["endLevel"], bar);
    }
    // Guards against a run in which no quest completed and the checks in the loop compared
    // nothing.
    EXPECT_GT(completed, 0);
    const json quests = Store.ReadOnlyJson("DailyQuestsProgress"); // held: its parts are read below
    for (const json& progress : quests["ProgressPerQuest"])
        EXPECT_EQ(progress["Completed"], paid.contains(progress["QuestId"]));
}

TEST_F(CareerRules, OnlyARacesPlacesCountAsWinsAndPodiums) {
    // A time attack and a qualifying, a weekend's too, place the rider on the clock: first there is no race won.
    // Finishing still counts.
    std::erase_if(Shipped.QuestPool, [](const QuestTemplate& quest) {
        // The day draws three quests, so a pool cut down to these three leaves nothing to chance.
        return quest.Id != "win_1" && quest.Id != "podium_1" && quest.Id != "races_2";
    });
    const std::map<std::string, std::set<std::string>> completedBy = {{"TimeAttack", {}},
                                                                      {"Qualifying", {}},
                                                                      {"WeekendQualifying", {}},
                                                                      {"Practice", {}},
                                                                      {"Laps", {"win_1", "podium_1"}}};
    for (const auto& [step, expected] : completedBy) {
        // Each step gets a new player, or quest progress from the step before would carry over.
        Store = MemoryStore();
        LoggedIn();
        const std::string session = StartSession(Store, Shipped, With(Start, {{"GameModeStep", step}}))["sessionId"];
        std::set<std::string> completed;
        // Held because the loop below walks a part of it.
        const json ended = EndSession(Store, Shipped, RaceArgs(session, 1));
        for (const json& quest : ended["Rewards"]["questRewards"])
            completed.insert(quest["questId"]);
        EXPECT_EQ(completed, expected) << step;
        const json quests = Store.ReadOnlyJson("DailyQuestsProgress");
        for (const json& progress : quests["ProgressPerQuest"])
            if (progress["QuestId"] == "races_2")
                EXPECT_EQ(progress["Progress"], 0.5) << step;
    }
}

TEST_F(CareerRules, EachKindOfStepPaysItsShareAndOnlyAQualifyingCountsAPole) {
    // A weekend's qualifying, ridden as a time attack, is sent under a step of its own that pays as a qualifying.
    const std::vector<std::tuple<std::string, double, bool>> steps = {
        {"Laps", 1.0, false}, {"Qualifying", 0.5, true}, {"WeekendQualifying", 0.5, true}, {"TimeAttack", 0.7, false}};
    for (const auto& [step, share, pole] : steps) {
        Store = MemoryStore();
        LoggedIn();
        const json started = StartSession(Store, Shipped, With(Start, {{"GameModeStep", step}}));
        ASSERT_EQ(started["code"], 0) << step << " " << started;
        const json ended = EndSession(Store, Shipped, RaceArgs(started["sessionId"], 1, 4.0));
        // The share cuts only the pay for the place. The distance pays in full for every step
        // here: 4 km at 8 each add 32.
        const std::int64_t expected = std::llround(Shipped.PositionSC.front() * share) + std::llround(4.0 * 8);
        EXPECT_EQ(ended["Rewards"]["raceReward"]["SoftCurrency"], expected) << step;
        const json stats = Store.ReadOnlyJson("Stats")["Stats"];
        // The stat may be missing altogether when no pole was counted, so the end is checked
        // before it is read, and a missing place reads as 0.
        const auto poles = std::ranges::find_if(stats, [](const json& stat) { return stat["StatId"] == "Pole3Won"; });
        const bool counted = poles != stats.end() && poles->at("Collection").value("1", 0) == 1;
        EXPECT_EQ(counted, pole) << step;
    }
}

TEST_F(CareerRules, WearStopsAtItsFloorAndBalancesStopAtTheClientsRange) {
    LoggedIn();
    // Far more wear than the parts can take: 30 races of 80 km with 20 falls each. The exact
    // comparison below shows that wear stops on the floor itself.
    for (int race = 0; race < 30; ++race)
        EndSession(Store, Shipped, RaceArgs(Open(), -1, 80.0, 20));
    for (const char* key : ComponentKeys)
        EXPECT_EQ(Store.ReadOnlyJson("BikeStatus")[key]["IntegrityValue"], Shipped.MinIntegrity) << key;

    // Room for only 10 more, while the distance of this race alone pays 32. The balance must stop
    // at the largest 32-bit value, and the race still ends with code 0.
    Store.Currencies["SC"] = std::numeric_limits<std::int32_t>::max() - 10;
    EXPECT_EQ(EndSession(Store, Shipped, RaceArgs(Open(), 1))["code"], 0);
    EXPECT_EQ(Store.Currencies["SC"], std::numeric_limits<std::int32_t>::max());
}

} // namespace
} // namespace Orvo::Server::Career
