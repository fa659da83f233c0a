/*
 * Checks the game database from two sides. Small tables built by hand pin down the rules for
 * look-ups, grid operations, step order, statistics and configuration copies, including what
 * happens to duplicates and unknown ids. The tests on the shipped database then walk through its
 * real rows and assert that they fit together: tracks with difficulties and trophies, championship
 * steps with the server's economy, and riders with rosters and brands.
 */
#include "ai/data/AITrackConfigData.h"
#include "db/ChampionshipRecords.h"
#include "db/DBAIPrefabWeatherSpec.h"
#include "db/DBFilters.h"
#include "db/VKZGameDBSystem.h"
#include "server/career/Economy.h"
#include "support/RuntimeTest.h"

#include <set>

namespace Orvo::VKZ {
namespace {

// Makes a record with nothing set but its id, which is enough where a test only compares records
// or looks them up.
template<class T>
Asset<T> Record(std::string_view id) {
    const auto record = MakeAsset<T>();
    record->Id = ObjectId(id);
    return record;
}

/// One driver for each letter; the same letter is the same record.
class Field {
public:
    DriverGrid operator()(std::string_view letters) {
        DriverGrid grid;
        for (const char letter : letters)
            grid.push_back(m_drivers.try_emplace(letter, Record<DBDriver>(std::string(1, letter))).first->second);
        return grid;
    }

private:
    std::map<char, Asset<DBDriver>> m_drivers;
};

// Turns a grid back into the kind of text it was built from, so whole orders can be compared at
// once.
std::string Letters(const DriverGrid& grid) {
    std::string letters;
    for (const Asset<DBDriver>& driver : grid)
        letters += driver->Id.GetName();
    return letters;
}

class DatabaseTest : public RuntimeTest {
protected:
    Ref<GameDBSystem> ShippedDatabase() { return Spawn<GameDBSystem>("base: systems/database"); }
};

TEST_F(DatabaseTest, TheFirstRowOfAnIdWinsAndFiltersKeepTheOrder) {
    DBDriverTable table;
    table.Items = {Record<DBDriver>("a"), Record<DBDriver>("b"), Record<DBDriver>("a"), Record<DBDriver>("c")};

    EXPECT_EQ(table.GetItem(ObjectId("a")), table.Items[0]);
    // The third row is found by its id and not by its identity, so the index is that of the first
    // "a".
    EXPECT_EQ(table.GetItemIndex(table.Items[2]), 0);
    EXPECT_FALSE(table.GetById(nullptr));
    EXPECT_THROW(table.GetItemAt(-1), std::out_of_range);

    DBObjectIdFilter<DBDriver> filter;
    filter.Values = {ObjectId("c"), ObjectId("a")};
    // The filter decides only which rows stay. Both "a" rows survive, and they remain ahead of "c"
    // although the filter names "c" first.
    filter.Filter(table.Items);
    EXPECT_EQ(Letters(table.Items), "aac");
}

TEST_F(DatabaseTest, GridRanksAreCopiedOrMoved) {
    // The main grid starts as "abcdx" and the results are "dcba". copyAll overrides the count, and
    // a count beyond the end takes what there is. In the third case "cb" is taken from the results
    // and removed from the main grid, leaving "adx", then inserted at 1 to give "acbdx". In the
    // fourth only "a" is left at position 3, and position 9 means the end. The last case moves
    // "dx" to the front of its own grid.
    const std::pair<const char*, const char*> cases[] = {
        {"copyAll: true, count: 1, clearDestination: true", "dcba"},
        {"count: 9, clearDestination: true", "dcba"},
        {"fromPosition: 1, count: 2, toPosition: 1", "acbdx"},
        {"fromPosition: 3, count: 3, toPosition: 9", "bcdxa"},
        {"fromGrid: MainStartingGrid, fromPosition: 3, count: 2", "dxabc"},
    };
    for (const auto& [fields, expected] : cases) {
        WriteFile("from-results.yaml", "{class: VKZDBCopyGridRanksOperation, fromGrid: CurrentStepResultGrid}");
        // The base file supplies the class and the source grid; each case adds its own fields and
        // may override the source, as the last one does.
        const auto operation = LoadText<VKZDBRaceGridOperation>(fmt::format("{{base: from-results, {}}}", fields));
        Field field;
        DriverGrid main = field("abcdx"), next, results = field("dcba");
        operation->Apply(main, next, results);
        EXPECT_EQ(Letters(main), expected) << fields;
        // The source must stay whole and the next grid empty, whatever happens to the main grid.
        EXPECT_EQ(Letters(results) + Letters(next), "dcba") << fields;
    }
}

TEST_F(DatabaseTest, StepsFollowEachOtherAcrossWeekends) {
    const auto table = LoadText<VKZDBChampionshipWeekendsTable>(R"(
        class: VKZDBChampionshipWeekendsTable
        Items: [{Id: A, StepsList: [{Id: q}, {Id: r}]}, {Id: B, StepsList: [{Id: s}]}])");
    // Empty or unknown weekends start from the very first step, and an unknown step gives the
    // first step of its weekend. After the last step of A comes the first of B, and after the last
    // of all there is nothing.
    const std::array<const char*, 3> cases[] = {{"", "", "Aq"}, {"A", "q", "Ar"}, {"A", "r", "Bs"},
                                                {"B", "s", ""}, {"B", "?", "Bs"}, {"?", "r", "Aq"}};
    for (const auto& [weekendId, stepId, expected] : cases) {
        const auto [weekend, step] = table->GetStepAfter(ObjectId(weekendId), ObjectId(stepId));
        // Past the end both parts are missing, so the step is read only if there is a weekend.
        EXPECT_EQ(weekend ? weekend->Id.GetName() + step->Id.GetName() : "", expected) << weekendId << stepId;
    }
}

TEST_F(DatabaseTest, StatsAndSkillsAreReadOffTheirSteps) {
    // The first number weighs the first argument and the remainder weighs the second; the blend is
    // then raised to the next step. So 0.75 * 0.8 = 0.6 gives 0.75, and 0.75 * 1 = 0.75 equals the
    // last step and gives 1.
    const VKZDBBikeStatDefinition stats{0.75f, {0.25f, 0.5f, 0.75f}};
    EXPECT_EQ(stats.CalculateStatValue(0.8f, 0.0f), 0.75f);
    EXPECT_EQ(stats.CalculateStatValue(0.0f, 1.0f), 0.5f) << "a blend equal to a step gets the next";
    EXPECT_EQ(stats.CalculateStatValue(1.0f, 0.0f), 1.0f);

    AIPerformanceOnTrackData performance;
    // Five times are spread evenly over the skills 0 to 1, from slowest to fastest. Skill 0.6 lies
    // two fifths of the way from 0.5 (90) to 0.75 (80), which gives 86.
    performance.SetTimes({100, 96, 90, 80, 78});
    for (const auto& [skill, time] : {std::pair{0.0f, 100.0f}, {0.6f, 86.0f}, {1.0f, 78.0f}}) {
        EXPECT_NEAR(performance.GetTimeBySkill(skill), time, 1e-3f);
        // Starts outside the range of skills, so a look-up that reports success without writing a
        // result is noticed.
        float found = -1.0f;
        EXPECT_TRUE(performance.GetSkillByTime(time, found));
        EXPECT_NEAR(found, skill, 1e-4f);
    }
    // Skills above 1 are held at the fastest time.
    EXPECT_EQ(performance.GetTimeBySkill(7.0f), 78.0f);
}

TEST_F(DatabaseTest, AConfigurationCopiesOnlyTheLevelsItShares) {
    const auto source = LoadText<DBTimeAttackGameModeConf>(R"(
        {class: DBTimeAttackGameModeConf, Id: attack, Prototype: {}, StartingGridId: Solo, NumLaps: 3,
         StartingTimeOutSeconds: 20,
         trackCheckpointTimesMap: [{trackId: a, checkpointTimes: [61.25]}, {trackId: a, checkpointTimes: [1]}]})");

    DBQualyGameModeConf qualifying;
    qualifying.Id = ObjectId("qualifying");
    // Source and target are different kinds of configuration, so only the fields they have in
    // common are taken over. The target keeps its own id, and its timeout stays at 1000 despite
    // the 20 in the source.
    qualifying.CopyFrom(*source);
    EXPECT_EQ(qualifying.Id, ObjectId("qualifying"));
    EXPECT_EQ(qualifying.Prototype, source->Prototype);
    EXPECT_EQ(qualifying.StartingGridId, ObjectId("Solo"));
    EXPECT_EQ(qualifying.NumLaps, 3);
    EXPECT_EQ(qualifying.TimeoutSeconds, 1000);

    DBTimeAttackGameModeConf copy;
    copy.CopyFrom(*source);
    copy.CopyFrom(DBTimeAttackGameModeConf()); // an empty list replaces nothing
    // Track "a" is listed twice and the first entry counts: 61.25 seconds are 61250 milliseconds.
    EXPECT_EQ(copy.GetCheckpointTimes(ObjectId("a")), std::vector{TimeSpan::FromMilliseconds(61250)});
    EXPECT_FALSE(copy.GetCheckpointTimes(ObjectId("b")));
}

TEST_F(DatabaseTest, CombinedLookUpsFallBackWithAWarning) {
    const Ref<GameDBSystem> database = ShippedDatabase();
    const auto track = Record<DBTrack>("new");
    const auto weather = Record<DBWeather>("Rain");
    const auto spec = Record<DBVehicleSpec>("odd");

    EXPECT_FALSE(database->GetSplineSpeedData(track, weather, spec));
    // A complete miss warns twice, once for the full combination and once for the attempt by track
    // alone.
    EXPECT_EQ(TakeWarnings("Cannot find SplineSpeedData"), 2);

    auto& rows = database->SplineSpeedTable->Items;
    // Adds two rows that match in full and one without weather, all for the same track and vehicle
    // spec.
    for (const Asset<DBWeather>& rowWeather : {weather, weather, Asset<DBWeather>()}) {
        rows.push_back(MakeAsset<DBAITrackWeatherVehicleData>());
        rows.back()->Track = track;
        rows.back()->Weather = rowWeather;
        rows.back()->Spec = spec;
    }
    // Of two equal rows the later one is returned, unlike a look-up by id, where the first wins.
    EXPECT_EQ(database->GetSplineSpeedData(track, weather, spec), rows[rows.size() - 2]);
    // No row has an empty spec, so the search falls back to the track alone and takes its last
    // row. This is the one warning counted below; the full match above gave none.
    EXPECT_EQ(database->GetSplineSpeedData(track, weather, nullptr), rows.back());
    EXPECT_EQ(TakeWarnings("trying matching by track"), 1);

    database->AiPrefabsByWeatherAndSpec->GetItemAt(0)->AiPrefab = AssetReference("first");
    // No row fits this combination, so the prefab of the first row comes back together with a
    // warning.
    EXPECT_EQ(database->GetAIPrefabAssetByWeatherTrackAndSpecNoFallback(spec, weather, track).AssetId(), "first");
    EXPECT_EQ(TakeWarnings("aborting odd Rain new"), 1);
}

TEST_F(DatabaseTest, EveryShippedTrackCanBeRacedAtEveryDifficulty) {
    const Ref<GameDBSystem> database = ShippedDatabase();
    const Asset<DBWeather> weather = database->GetWeather(ObjectId("Sunny"));
    ASSERT_TRUE(weather && database->GetTimeOfDay(ObjectId("Default")) && database->Tracks()->GetCount() > 0);

    for (const Asset<DBTrack>& track : database->Tracks()->Items) {
        SCOPED_TRACE(track->Id);
        // The result is not needed: a combination without data logs a warning, and the check at
        // the end of the test catches it.
        for (const Asset<DBVehicle>& bike : database->Vehicles()->Items)
            database->GetSplineSpeedData(track, weather, bike->AIVehicleSpec);
        for (const Asset<VKZDBDifficulty>& difficulty : database->DifficultyTable()->Items) {
            EXPECT_GT(track.As<VKZDBTrack>()->GetBaseLapTime(difficulty), 0.0);
            EXPECT_TRUE(database->GetAISkillConstraintsForDifficulty(difficulty->Id));

            using enum Trophy::Tier;
            // A target has to be beaten, not just met. One millisecond less earns the tier, while
            // the exact time earns only the next one down, which also requires the targets to grow
            // from gold to bronze.
            for (const auto& [tier, next] : {std::pair{Gold, Silver}, {Silver, Bronze}, {Bronze, None}}) {
                const TimeSpan target = *database->GetTimeAttackTargetTime(track->Id, difficulty->Id, tier);
                const TimeSpan faster = target - TimeSpan::FromMilliseconds(1);
                EXPECT_EQ(database->GetTimeAttackTrophy(track->Id, difficulty->Id, faster), tier);
                EXPECT_EQ(database->GetTimeAttackTrophy(track->Id, difficulty->Id, target), next);
            }
        }
    }
    EXPECT_THAT(Logged(Log::Level::Warning), testing::IsEmpty());
}

TEST_F(DatabaseTest, EachStepOfAChampionshipIsPaidAsTheServerKnowsItsKind) {
    // The session names the step by its mode's cast; a weekend's qualifying rides a time attack's, under its own name.
    const Server::Career::Economy server = Server::Career::Economy::Load(BuildFolder() / "content/server/career");
    const Ref<GameDBSystem> database = ShippedDatabase();
    // Without this the loops below could pass without having checked a single step.
    ASSERT_FALSE(database->ChampionshipWeekendsTables.empty());
    for (const Asset<VKZDBChampionshipWeekendsTable>& weekends : database->ChampionshipWeekendsTables)
        for (const Asset<VKZDBChampionshipWeekend>& weekend : weekends->Items)
            for (size_t i = 0; i < weekend->StepsList.size(); ++i) {
                const std::string step = weekend->StepsList[i]->GameModeConf->Prototype->Id.GetName();
                SCOPED_TRACE(weekend->Id.GetName() + " " + step);
                ASSERT_TRUE(server.StepKinds.contains(step));
                // The first steps of a weekend, as many as its qualification count says, are
                // qualifying and the rest are races. cmp_less compares by value even if one side
                // is signed, so a negative count would not turn into a huge one.
                const bool qualifying = std::cmp_less(i, weekend->QualificationStagesQuantity);
                EXPECT_EQ(server.StepKinds.at(step), qualifying ? "qualifying" : "race");
            }
}

TEST_F(DatabaseTest, TheShippedRidersAreDistinctAndInARoster) {
    const Ref<GameDBSystem> database = ShippedDatabase();
    std::set<int> numbers;
    for (const Asset<DBDriver>& row : database->Drivers()->Items) {
        const auto driver = row.As<VKZDBDriver>();
        SCOPED_TRACE(driver->Id);
        EXPECT_EQ(database->GetDriver(driver->Id), driver);
        // insert() reports false for a number that is already in the set, so two riders with the
        // same race number fail here.
        EXPECT_TRUE(numbers.insert(driver->RaceNumber).second);
        EXPECT_TRUE(database->FindRosterFromDriver(driver));
        // Compares the records themselves: the vehicle has to refer to the very brand that the
        // table returns for that id.
        EXPECT_EQ(database->GetBrandById(driver->GetVehicle()->Brand->Id), driver->GetVehicle()->Brand);
        EXPECT_GE(driver->GetVehicle()->GetAIVehicleSpec()->BikeStatus.SuspensionStatus.StatValue, 0.75f);
    }
    EXPECT_EQ(database->FindRosterFromDriver(database->DefaultDriver), database->DefaultRoster);
    // A clone has the same contents but is a different record, and rosters are searched by
    // identity.
    EXPECT_FALSE(database->FindRosterFromDriver(Clone(database->DefaultDriver)));
}

} // namespace
} // namespace Orvo::VKZ
