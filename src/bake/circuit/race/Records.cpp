/*
 * Derives the database rows, the game modes' times and the server's lap limits from each circuit.
 * Nearly all the times are the ideal lap, or a stretch of it, multiplied by a factor from the
 * circuit's pace, so a change to the road or the speeds carries through to them together. Row
 * builders handle one circuit, and DescribeRecords gathers their results into tables. The
 * circuit's Id ties rows, texts and leaderboard together, so the places that build a name from it
 * must stay in step.
 */
#include "bake/circuit/race/Records.h"

#include "bake/circuit/race/Markers.h"
#include "bake/tools/Rounding.h"

namespace Orvo::Bake {
namespace {

constexpr int TimeDecimals = 1;
constexpr float WetGrip = 0.85f; ///< Of the dry speeds, that a wet circuit allows.

// TrackRow refers to texts by these ids and CircuitTexts supplies them, so both must go through
// here with the same endings.
std::string TextId(const CircuitDescription& description, std::string_view what) {
    return fmt::format("track_{}_{}", description.Id, what);
}

DataNode Seconds(float seconds) {
    return Rounded(seconds, TimeDecimals);
}

std::string DifficultyRow(const std::string& id) {
    return "database/difficulties#" + id;
}

DataNode TrackRow(const Circuit& circuit) {
    const CircuitDescription& description = circuit.Description;
    DataNode lapTimes;
    // Factors multiply the ideal lap: 1.1 on a lap of 100 s gives a base time of 110.0 s for that
    // difficulty.
    for (const auto& [difficulty, factor] : circuit.Pace.LapTimes)
        lapTimes.Append(DataNode::Map(
            {{"Difficulty", DifficultyRow(difficulty)}, {"BaseLapTime", Seconds(factor * circuit.IdealLapTime())}}));
    // A circuit without a country gets a null node instead of a reference that ends in nothing.
    // Corners are counted by the side that their inside lies on, so a right-hander counts as a
    // right corner.
    return DataNode::Map({
        {"base", "circuit/records#Track"},
        {"Id", description.Id},
        {"TrackScenePath", circuit.File("scene")},
        {"Checkpoints", circuit.File("checkpoints")},
        {"Penalties", circuit.File("penalties")},
        {"TrackScreenshotSprite", circuit.File("minimap.png")},
        {"TrackName", TextId(description, "name")},
        {"TrackLongName", TextId(description, "long_name")},
        {"LocationNameTextId", TextId(description, "location")},
        {"Country", description.Country.empty() ? DataNode() : DataNode("database/countries#" + description.Country)},
        {"PolePosition",
         circuit.PoleSide() == Side::Left ? "database/pole_positions#Left" : "database/pole_positions#Right"},
        {"LengthInMeters", Math::RoundToInt(circuit.Length())},
        {"RightCorner", std::ranges::count(circuit.Corners, Side::Right, &Corner::Inside)},
        {"LeftCorner", std::ranges::count(circuit.Corners, Side::Left, &Corner::Inside)},
        {"BaseLapTimes", lapTimes},
        {"MinLapTime", Seconds(circuit.Pace.ShortestLap * circuit.IdealLapTime())},
        {"LapTimeLeaderboardId", "lap_" + description.Id},
    });
}

/// The speeds at which the racing-line hints turn from safe to dangerous, in the dry or in the wet.
DataNode SpeedRow(const Circuit& circuit, bool wet) {
    DataNode samples;
    // One pair of station and speed for each station. In the wet, 60 becomes 51, while the station
    // numbers stay the same.
    for (int i = 0; i < circuit.Count(); ++i)
        samples.Append(DataNode::List({i, Rounded(circuit.Speeds[i] * (wet ? WetGrip : 1.0f), 1)}));
    const std::string& id = circuit.Description.Id;
    // Only the row's own Id carries the weather; Track keeps the plain id, so both rows point to
    // the same circuit.
    return DataNode::Map({{"base", wet ? "circuit/records#WetSpeeds" : "circuit/records#Speeds"},
                          {"Id", wet ? id + "_wet" : id},
                          {"Track", id},
                          {"Samples", samples}});
}

DataNode AIRiderRow(const Circuit& circuit, bool wet) {
    return DataNode::Map(
        {{"base", wet ? "database/ai#WetRider" : "database/ai#Rider"}, {"Track", circuit.Description.Id}});
}

DataNode TrophyRow(const Circuit& circuit) {
    DataNode targets;
    // Each difficulty is paired with each tier and their factors multiply: 1.2 for the difficulty
    // and 1.05 for the tier turn an ideal lap of 100 s into a target of 126.0 s.
    for (const auto& [difficulty, lapFactor] : circuit.Pace.TrophyLapTimes)
        for (const auto& [tier, tierFactor] : circuit.Pace.Trophies)
            targets.Append(DataNode::Map({{"Difficulty", DifficultyRow(difficulty)},
                                          {"Tier", tier},
                                          {"Time", Seconds(lapFactor * tierFactor * circuit.IdealLapTime())}}));
    const std::string& id = circuit.Description.Id;
    return DataNode::Map({{"Id", id}, {"Track", id}, {"targets", targets}});
}

/// For each gate, the seconds at a comfortable pace to the next one: from that gate, or else from the finish line.
DataNode GateTimes(const Circuit& circuit, const std::vector<int>& gates, bool fromFinishLine) {
    DataNode times;
    for (size_t i = 0; i < gates.size(); ++i) {
        // After the last gate comes the first one a lap later, hence the added count. With gates
        // at 0, 100, 200 and 300 of 400 stations, the last stretch ends at 400; counted from the
        // line, the four times cover 100, 200, 300 and 400 stations, and counted from the gates,
        // 100 each.
        const int next = i + 1 < gates.size() ? gates[i + 1] : gates.front() + circuit.Count();
        times.Append(Seconds(circuit.Pace.CheckpointTimes * circuit.IdealTime(fromFinishLine ? 0 : gates[i], next)));
    }
    return DataNode::Map({{"trackId", circuit.Description.Id}, {"checkpointTimes", times}});
}

// Running totals from the line. The first gate is the line itself, so the last entry covers a
// whole lap.
DataNode LapTargets(const Circuit& circuit) {
    return GateTimes(circuit, CheckpointSets(circuit).Lap, true);
}

DataNode CameraTimes(const Circuit& circuit) {
    // The stations are worked out afresh by the same class that places the gates in the scene,
    // which keeps the times in the order of those gates.
    const std::vector<int> cameras = CheckpointSets(circuit).SpeedCameras;
    DataNode times = GateTimes(circuit, cameras, false);
    times.Set("speedCamCount", cameras.size());
    return times;
}

} // namespace

DataNode DescribeRecords(std::span<const Circuit> circuits) {
    DataNode assets;
    // The Id becomes the asset's name, so it must differ from the names of the tables added below.
    for (const Circuit& circuit : circuits)
        assets.Set(circuit.Description.Id, TrackRow(circuit));

    const auto addList = [&](const char* name, const char* className, const char* field, auto entryOf) {
        // Starts as a list rather than a null node, so that a table without circuits is still an
        // empty list.
        DataNode entries = DataNode::List();
        for (const Circuit& circuit : circuits)
            entries.Append(entryOf(circuit));
        assets.Set(name, DataNode::Map({{"class", className}, {field, entries}}));
    };
    addList("Table", "DBTrackTable", "Items", [](const Circuit& circuit) { return circuit.Description.Id; });
    // A row for each weather: the dry one first, then the wet one.
    const auto eachWeather = [&](const char* name, const char* className, auto rowOf) {
        DataNode entries = DataNode::List();
        // Weather is the outer loop, so two circuits A and B come out as dry A, dry B, wet A, wet
        // B.
        for (const bool wet : {false, true})
            for (const Circuit& circuit : circuits)
                entries.Append(rowOf(circuit, wet));
        assets.Set(name, DataNode::Map({{"class", className}, {"Items", entries}}));
    };
    eachWeather("SpeedTable", "DBAITrackWeatherVehicleDataTable", SpeedRow);
    eachWeather("AIRiderTable", "DBAIPrefabWeatherSpecTable", AIRiderRow);
    addList("TimeAttackTable", "VKZDBTimeAttackTargetTable", "Items", TrophyRow);
    addList("TimeAttackTimes", "DBTimeAttackGameModeConf", "trackCheckpointTimesMap", LapTargets);
    addList("SpeedCameraTimes", "DBSpeedCamGameModeConf", "perTrackVariables", CameraTimes);
    return DataNode::Map({{"assets", assets}});
}

std::string DescribeServerTracks(std::span<const Circuit> circuits) {
    DataNode tracks = DataNode::Map();
    // The leaderboard's name must equal the LapTimeLeaderboardId in TrackRow. The limit is the
    // same product as MinLapTime, but kept to the millisecond: 91.04 s is 91040 here and 91.0
    // there.
    for (const Circuit& circuit : circuits)
        tracks.Set(circuit.Description.Id,
                   DataNode::Map({{"leaderboard", "lap_" + circuit.Description.Id},
                                  {"shortestLapMs",
                                   Math::RoundToInt(circuit.Pace.ShortestLap * circuit.IdealLapTime() * 1000.0f)}}));
    return DataNode::Map({{"_", "Made by the build from data/tracks/: the lap board of each circuit, and the shortest "
                                "lap that it believes, in milliseconds, as the game's MinLapTime."},
                          {"tracks", tracks}})
        .ToJson();
}

std::vector<std::pair<std::string, std::string>> CircuitTexts(const CircuitDescription& description) {
    return {{TextId(description, "name"), description.Name},
            {TextId(description, "long_name"), description.LongName},
            {TextId(description, "location"), description.Location}};
}

} // namespace Orvo::Bake
