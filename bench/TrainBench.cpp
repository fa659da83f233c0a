/*
 * Runs two development race modes to their end and returns what they measured as a DataNode tree.
 * MeasureTraining and MeasureLineRecording follow the same path: read and check the options, seed
 * the race, boot, swap the AI prefabs, configure, and run to the start. Both then let
 * RaceScript::RunUntil advance the game until a condition holds or MostSeconds passes. Clocks are
 * read on either side of that wait, so loading is left out of the timings. Training takes its
 * figures from the academy singleton and the trainer; recording gathers positions inside the
 * wait's condition and compares them with the finished lines.
 */
#include "TrainBench.h"

#include "Figures.h"
#include "ai/mind/AIMind.h"
#include "ai/tools/AutotuningGameMode.h"
#include "ai/tools/SplineRecorder.h"
#include "db/DBAIPrefabWeatherSpec.h"
#include "db/GameDBSystem.h"
#include "platform/scene/Runtime.h"
#include "race/track/SplineFile.h"
#include "support/race/RaceScript.h"

#include <fmt/format.h>
#include <fstream>

namespace Orvo::VKZ {
namespace {

/// Of game time: a run that gets no further ends.
constexpr double MostSeconds = 3600.0;

// Overwrites the prefab in each row, so whichever weather and spec the race picks, it finds the
// training rider. This edits the loaded table through the database singleton, so it has to follow
// Boot and precede the race's configuration. Nothing here puts the old prefabs back.
void UseTrainingRiders() {
    for (const auto& row : GameDBSystem::Instance()->AiPrefabsByWeatherAndSpec->Items)
        row->AiPrefab = AssetReference("ai/training/rider");
}

/// The least distance from the point to the line's polyline, and the same on the ground plane alone.
std::pair<float, float> DistanceToLine(const Spline& line, Vec3 point) {
    // Both results stay at MaxFloat for a line of fewer than two points, which has no segment to
    // measure.
    float best = Math::MaxFloat;
    float bestFlat = Math::MaxFloat;
    const auto flat = [](Vec3 v) { return Vec3(v.x, 0.0f, v.z); };
    for (int i = 0; i + 1 < line.PointsCount(); ++i) {
        const Vec3 a = line.PointAt(i).Position();
        const Vec3 b = line.PointAt(i + 1).Position();
        const Vec3 ab = b - a;
        // Projects the point on the segment and clamps it to the ends. The floor of 1e-6 keeps two
        // coinciding points from dividing by zero: the nearest point is then a itself. For a =
        // (0,0,0), b = (10,0,0) and the point (4,3,0), along is 40 / 100 = 0.4, the nearest is
        // (4,0,0), the distance 3 and the flat distance 0.
        const float along = std::clamp(Math::Dot(point - a, ab) / std::max(Math::Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        const Vec3 nearest = a + ab * along;
        best = std::min(best, Math::Distance(point, nearest));
        // Height is dropped after the nearest point was found in three dimensions. The two minima
        // are kept apart, so they may come from different segments.
        bestFlat = std::min(bestFlat, Math::Distance(flat(point), flat(nearest)));
    }
    return {best, bestFlat};
}

} // namespace

DataNode MeasureTraining(BenchOptions& options) {
    const std::string track = options.Text("track", "aldmere");
    const int seed = options.Integer("seed", 1);
    const int episodes = options.Integer("episodes", 3);
    const int riders = options.Integer("riders", 3);
    const std::string trainerName = options.Text("trainer", "inprocess");
    options.ExpectAllRead();
    // Checked before the academy is touched or the game booted, so a bad option costs no loading.
    if (episodes < 1 || riders < 2)
        throw std::runtime_error("a run needs an episode and two riders at least");
    if (trainerName != "inprocess" && trainerName != "none")
        throw std::runtime_error(fmt::format("no trainer {}: inprocess or none", trainerName));

    // The academy outlives a single run, being a singleton, so it is reset here and again once the
    // figures have been read.
    LearningAcademy& academy = LearningAcademy::Instance();
    academy.Reset();
    // Stays null for "none"; the rewards and decisions are then left out of the result altogether.
    std::shared_ptr<InProcessTrainer> trainer;
    if (trainerName == "inprocess") {
        trainer = std::make_shared<InProcessTrainer>(static_cast<uint64_t>(seed));
        academy.Connect(trainer);
    }
    // The one seed feeds both the trainer and the race, so both have to be given it for a run to
    // be repeated.
    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    UseTrainingRiders();
    RaceScript::ConfigureRace(
        {.Mode = "ai/training/race#Autotuning", .Track = track, .Laps = 0, .Riders = riders, .Difficulty = "hard"});
    RaceScript::LeaveMenu();
    RaceScript::SkipIntro();
    RaceScript::RunUntilStart();
    // The cast gives null when another mode was started, and everything below reads the mode's
    // agents and generators.
    const Ref<AutotuningGameMode> mode = RaceScript::Mode().As<AutotuningGameMode>();
    if (!mode)
        throw std::runtime_error("the race is not an automatic tuning one");
    // The two collections appear some time after the start, and both are dereferenced below, so
    // the wait must succeed before going on.
    if (!RaceScript::RunUntil([&] { return mode->activeTrainingAgents && mode->activeMaxspeedGenerators; }, 60.0))
        throw std::runtime_error("the mode spawned no agent");
    // The generators end the run once every agent has had its episodes.
    for (const AIMaxSpeedGeneratorMindBinding& binding : *mode->activeMaxspeedGenerators)
        if (binding.generator)
            binding.generator->recordLap = episodes + 1;

    const double cpuStart = ProcessCpuSeconds();
    const double start = Time::PreciseNow();
    // The slowest agent decides: with agents at 3, 5 and 2 completed episodes the result is 2.
    // Bindings whose agent is gone are skipped.
    const auto episodesDone = [&] {
        int least = std::numeric_limits<int>::max();
        for (const AITrainingAgentMindBinding& binding : *mode->activeTrainingAgents)
            if (binding.agent)
                least = std::min(least, binding.agent->CompletedEpisodes());
        return least;
    };
    // A quit request also ends the wait, without an exception, so the "episodes" figure may then
    // be lower than the number asked for. The exception is for running out of game time.
    if (!RaceScript::RunUntil([&] { return episodesDone() >= episodes || Runtime::Current().IsQuitRequested(); },
                              MostSeconds))
        throw std::runtime_error(fmt::format("the agents rode {} of {} episodes", episodesDone(), episodes));
    const double simulated = Time::PreciseNow() - start;
    const double cpu = ProcessCpuSeconds() - cpuStart;

    DataNode figures = DataNode::Map();
    figures.Set("track", track);
    figures.Set("trainer", trainerName);
    figures.Set("connected", academy.IsCommunicatorOn());
    figures.Set("agents", static_cast<int>(mode->activeTrainingAgents->size()));
    figures.Set("episodes", episodesDone());
    figures.Set("environment_steps", academy.TotalStepCount());
    DataNode statistics = DataNode::Map();
    // Each name is both the key asked of the academy and the key in the result. The count goes
    // with the mean to show how many samples stand behind it.
    for (const char* name : {"Lap Time", "Cumulated Malus", "Respawn Count", "Flip Count", "OOT Count",
                             "Sector 1 Avg Speed", "Sector 1 Avg Distance from Spline"}) {
        DataNode statistic = DataNode::Map();
        statistic.Set("mean", Rounded(academy.Statistic(name)));
        statistic.Set("count", academy.StatisticCount(name));
        statistics.Set(name, statistic);
    }
    figures.Set("statistics", statistics);
    if (trainer) {
        DataNode rewards = DataNode::List();
        for (const float reward : trainer->Rewards)
            rewards.Append(Rounded(reward));
        figures.Set("rewards", rewards);
        figures.Set("decisions", trainer->Decisions);
    }
    // MaxFloat means that no lap has set a best time yet; an empty node is reported instead of
    // that huge number.
    figures.Set("best_lap_seconds",
                mode->bestLapTime == Math::MaxFloat ? DataNode() : DataNode(Rounded(mode->bestLapTime)));
    figures.Set("best_set", mode->bestParamConf.ToString());
    figures.Set("simulated_seconds", Rounded(simulated));
    figures.Set("cpu_seconds", Rounded(cpu));
    // Game seconds for each second of processor time, not of wall time: 600 simulated seconds that
    // cost 60 give 10.
    figures.Set("times_real_time", Rounded(simulated / cpu));
    // Has to come after the statistics and step count have been read above.
    academy.Reset();
    return figures;
}

DataNode MeasureLineRecording(BenchOptions& options) {
    const std::string track = options.Text("track", "aldmere");
    const int seed = options.Integer("seed", 1);
    const int laps = options.Integer("laps", 1);
    const std::string out = options.Text("out", "recorded.spline");
    options.ExpectAllRead();
    if (laps < 1)
        throw std::runtime_error("a recording needs a lap at least");

    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    UseTrainingRiders();
    RaceScript::ConfigureRace({.Mode = "ai/training/race#SplineRecording", .Track = track, .Laps = 0, .Riders = 2});
    RaceScript::LeaveMenu();
    RaceScript::SkipIntro();
    RaceScript::RunUntilStart();
    const Ref<SplineRecorderGameComponent> recorder =
        RaceScript::Mode()->GetRaceGameComponent<SplineRecorderGameComponent>();
    if (!recorder)
        throw std::runtime_error("the race has no racing-line recorder");
    // The AI rides the player's bike, as the player would.
    RaceScript::Human()->SetAIControlled(true);
    // Kept for the sampling below, which reads this bike's position each time the condition is
    // evaluated.
    const Ref<VKZBike> bike = RaceScript::HumanBike();

    // The positions ridden in each closed lap, and the lines built from them, in the same order.
    std::vector<std::vector<Vec3>> lapSamples;
    std::vector<Asset<Spline>> lines;
    std::vector<Vec3> ridden;
    // Stands as the subscriber for the event. It is declared after the vector that the handler
    // fills, and so is destroyed before it.
    Object watch;
    recorder->OnSplineBuilt.Add(
        &watch,
        [&](const Asset<Spline>& line, const SplineRecorderGameComponent::SplineLapData&) { lines.push_back(line); });
    // Starting from the present index means that only a later change counts as a closed lap.
    int lapSeen = recorder->LapIndex();
    const double cpuStart = ProcessCpuSeconds();
    const double start = Time::PreciseNow();
    if (!RaceScript::RunUntil(
            [&] {
                // A new index closes the lap before this position is sampled, so the sample goes
                // to the new lap. The clear is needed because a moved-from vector has no specified
                // content.
                if (recorder->LapIndex() != lapSeen) {
                    lapSeen = recorder->LapIndex();
                    lapSamples.push_back(std::move(ridden));
                    ridden.clear();
                }
                if (recorder->Recording())
                    ridden.push_back(bike->GetVehicleDataProvider()->GetTransform().Position());
                return std::ssize(lines) >= laps;
            },
            MostSeconds))
        throw std::runtime_error("the bike finished no recorded lap");
    const double simulated = Time::PreciseNow() - start;
    const double cpu = ProcessCpuSeconds() - cpuStart;

    DataNode lapsFigures = DataNode::List();
    // Lines arrive by the event and samples by polling, so one list may be longer; only laps
    // present in both are compared.
    for (size_t i = 0; i < lines.size() && i < lapSamples.size(); ++i) {
        const Spline& line = *lines[i];
        float worst = 0.0f;
        float worstFlat = 0.0f;
        // Takes the largest of the least distances: the place where the built line strays furthest
        // from the ride.
        for (const Vec3& position : lapSamples[i]) {
            const auto [distance, flat] = DistanceToLine(line, position);
            worst = std::max(worst, distance);
            worstFlat = std::max(worstFlat, flat);
        }
        DataNode figures = DataNode::Map();
        figures.Set("points", line.PointsCount());
        figures.Set("metres", Rounded(line.Length()));
        figures.Set("lap_seconds", Rounded(line.RecordedLapTime()));
        figures.Set("samples", static_cast<int>(lapSamples[i].size()));
        figures.Set("most_metres_from_ridden", Rounded(worst));
        figures.Set("most_metres_from_ridden_on_ground", Rounded(worstFlat));
        lapsFigures.Append(figures);
    }

    // Written, then read back as the race reads its line.
    const std::string bytes = EncodeSpline(*lines.back());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading. Binary mode keeps line-ending translation from
    // altering the bytes.
    std::ofstream(out, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ifstream file(out, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::string read((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const Asset<Spline> loaded = DecodeSpline(read, out);

    DataNode figures = DataNode::Map();
    figures.Set("track", track);
    figures.Set("laps", lapsFigures);
    figures.Set("file", out);
    // Comes from the decoded file, so it can be held against the "points" of the last line
    // recorded, the one that was written.
    figures.Set("file_points", loaded->PointsCount());
    figures.Set("simulated_seconds", Rounded(simulated));
    figures.Set("cpu_seconds", Rounded(cpu));
    figures.Set("times_real_time", Rounded(simulated / cpu));
    return figures;
}

} // namespace Orvo::VKZ
