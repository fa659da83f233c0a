#include "RaceBench.h"

#include "Figures.h"
#include "Players.h"
#include "ai/mind/AIMind.h"
#include "bake/circuit/layout/Pace.h"
#include "platform/assets/AssetStore.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/Log.h"
#include "platform/reflect/Values.h"
#include "race/track/Spline.h"
#include "race/track/SplineFollower.h"
#include "support/Allocations.h"
#include "support/race/RaceField.h"
#include "support/race/RaceScript.h"
#include "vehicle/bike/BikeController.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <set>

namespace Orvo::VKZ {
namespace {

/// Allocations are counted once the field has strung out after the start.
constexpr double SettlingSeconds = 10.0;
/// Of game time after the start: far beyond any race that ends.
constexpr double MaxRaceSeconds = 3600.0;

/// The allocations of the main thread in the fixed steps and frames that it runs, from the settled field on.
class FrameCosts {
public:
    void Run() {
        const bool settled = Time::PreciseNow() - m_start >= SettlingSeconds;
        const size_t allocations = AllocationCount();
        const int steps = Time::FixedStepCount();
        RaceScript::RunFrames();
        if (settled) {
            m_allocations += AllocationCount() - allocations;
            m_steps += Time::FixedStepCount() - steps;
        }
    }
    double AllocationsPerStep() const { return m_steps > 0 ? static_cast<double>(m_allocations) / m_steps : 0.0; }

private:
    double m_start = Time::PreciseNow();
    size_t m_allocations = 0;
    int m_steps = 0;
};

/// The one line that a race may log: a respawn waits while another bike stands where the fallen one would go.
constexpr std::string_view ExpectedWarning = "Respawn position blocked by a vehicle";
/// What every run logs whatever the circuit, counted apart: the boot reads the store's catalog, whose pictures a fresh
/// install has yet to fetch, and the low level's weather draws no reflection probe to capture the sky with.
constexpr std::array<std::string_view, 2> EveryRunWarnings = {"attempting on demand download",
                                                              "cannot bake realtime reflection probe"};
constexpr size_t MostQuotedLines = 8;

const char* PrefixOf(Log::Level level) {
    return level == Log::Level::Error ? "error: " : level == Log::Level::Warning ? "warning: " : "";
}

/// Every warning and error from the boot on, still written to the standard error stream.
class LogTally {
public:
    LogTally()
        : m_capture([this](Log::Level level, std::string_view text) {
              std::fprintf(stderr, "%s%.*s\n", PrefixOf(level), static_cast<int>(text.size()), text.data());
              if (level == Log::Level::Info)
                  return;
              if (text == ExpectedWarning) {
                  ++m_expected;
                  return;
              }
              if (level == Log::Level::Warning && std::ranges::any_of(EveryRunWarnings, [&](std::string_view known) {
                      return text.find(known) != std::string_view::npos;
                  })) {
                  ++m_everyRun;
                  return;
              }
              ++m_unexpected;
              if (m_quoted.size() < MostQuotedLines)
                  m_quoted.emplace(text);
          }) {}

    int Expected() const { return m_expected; }
    int EveryRun() const { return m_everyRun; }
    int Unexpected() const { return m_unexpected; }
    DataNode Quoted() const {
        DataNode lines = DataNode::List({});
        for (const std::string& line : m_quoted)
            lines.Append(line);
        return lines;
    }

private:
    int m_expected = 0;
    int m_everyRun = 0;
    int m_unexpected = 0;
    std::set<std::string> m_quoted;
    Log::Capture m_capture;
};

/// A point mass round the racing line that the bake wrote: 1 g sideways, 8 m/s² under braking, and the drive of the
/// bike as `vkz-bench bike` measured it (pace.yaml, read from the data beside the program).
struct IdealLap {
    Asset<Spline> Line;
    Bake::Loop<Vec3> Points;
    Bake::Loop<float> Speeds; ///< m/s, at each point.
};

IdealLap RideIdealLap(const std::string& track) {
    const std::filesystem::path paceFile = Application::ProgramFolder() / "data/circuit/pace.yaml";
    const Files::ReadResult file = Files::Read(paceFile);
    if (!file)
        throw std::runtime_error(fmt::format("{}: the ideal lap needs the bike's drive", file.Error));
    const std::string text(file.Data.begin(), file.Data.end());
    Bake::Pace pace = FromData<Bake::Pace>(DataNode::ParseYaml(text, paceFile.string()));
    pace.Grip = 1.0f;    // g
    pace.Braking = 8.0f; // m/s²
    IdealLap lap{.Line = Assets().Load<Spline>("tracks/" + track + "/main.spline")};
    for (const SplinePoint& point : lap.Line->mPoints)
        lap.Points.Add(point.Position());
    lap.Speeds = Bake::IdealSpeeds(lap.Points, pace);
    return lap;
}

double IdealLapSeconds(const std::string& track) {
    const IdealLap lap = RideIdealLap(track);
    return Bake::RidingTime(lap.Points, lap.Speeds, 0, lap.Points.Count());
}

/// A line for each point of the racing line: metres, the ideal km/h, the suggested km/h of the line and of the AI's
/// line with the AI's curvature, which has a point for each of the line's, then the line's own curvature, x and z.
void TraceIdealLap(std::FILE* trace, const std::string& track) {
    const IdealLap lap = RideIdealLap(track);
    const Asset<Spline> ai = Assets().Load<Spline>("tracks/" + track + "/ai.spline");
    if (ai->mPoints.size() != lap.Line->mPoints.size())
        throw std::runtime_error(fmt::format("{}: the AI's line has {} points, the racing line {}", track,
                                             ai->mPoints.size(), lap.Line->mPoints.size()));
    for (int i = 0; i < lap.Points.Count(); ++i) {
        const SplinePoint& point = lap.Line->mPoints[static_cast<size_t>(i)];
        const SplinePoint& aiPoint = ai->mPoints[static_cast<size_t>(i)];
        std::fprintf(trace, "I %.1f %.2f %.2f %.2f %.5f %.5f %.2f %.2f\n", point.DistanceOnSpline(),
                     lap.Speeds[i] * 3.6f, point.Info().suggestedSpeed, aiPoint.Info().suggestedSpeed,
                     aiPoint.Info().curvature, point.Info().curvature, point.Position().x, point.Position().z);
    }
}

/// Where on the lap the riders fell, and the stretches where they spent the most time off the track.
void AddPlaces(DataNode& figures, const RaceField& field) {
    constexpr size_t MostStretches = 8;
    std::vector<float> falls;
    for (const RaceField::Rider& rider : field.Riders())
        falls.insert(falls.end(), rider.FallPlaces.begin(), rider.FallPlaces.end());
    std::ranges::sort(falls);
    DataNode fallPlaces = DataNode::List();
    for (const float metres : falls)
        fallPlaces.Append(Math::RoundToInt(metres));
    figures.Set("fall_metres", fallPlaces);

    const std::vector<double>& off = field.OffTrackByPlace();
    std::vector<size_t> stretches(off.size());
    std::iota(stretches.begin(), stretches.end(), size_t{0});
    std::ranges::sort(stretches, std::greater(), [&](size_t i) { return off[i]; });
    DataNode offPlaces = DataNode::Map();
    for (size_t i = 0; i < std::min(MostStretches, stretches.size()) && off[stretches[i]] > 0.0; ++i)
        offPlaces.Set(std::to_string(Math::RoundToInt(RaceField::PlaceMetres * static_cast<float>(stretches[i]))),
                      Rounded(off[stretches[i]]));
    figures.Set("off_track_seconds_from_metres", offPlaces);
}

/// The player's place at the line, from 1, and his time; none for a player who did not finish.
void AddPlayersFinish(DataNode& figures, const RaceField& field, int laps) {
    const auto human = std::ranges::find_if(field.Riders(), &RaceField::Rider::IsHuman);
    const std::optional<double> time = human->FinishTime(laps);
    figures.Set("player_seconds", time ? DataNode(Rounded(*time)) : DataNode());
    int place = 1;
    for (const RaceField::Rider& rider : field.Riders())
        place += time && &rider != &*human && rider.FinishTime(laps) && *rider.FinishTime(laps) < *time ? 1 : 0;
    figures.Set("player_place", time ? DataNode(place) : DataNode());
    const std::vector<double> clean = human->CleanLapTimes();
    figures.Set("player_best_lap_seconds",
                clean.empty() ? DataNode() : DataNode(Rounded(*std::ranges::min_element(clean))));
}

/// Each rider's own figures, in the order of the grid: a field's totals can hide one rider who rides far off the rest.
void AddEachRider(DataNode& figures, const RaceField& field) {
    DataNode riders = DataNode::List();
    for (const RaceField::Rider& rider : field.Riders()) {
        DataNode laps = DataNode::List();
        for (const double seconds : rider.LapTimes())
            laps.Append(Rounded(seconds));
        riders.Append(DataNode::Map({{"laps", rider.Laps()},
                                     {"falls", rider.Falls},
                                     {"respawns", rider.Respawns},
                                     {"off_track_seconds", Rounded(rider.OffTrackSeconds)},
                                     {"lap_seconds", laps}}));
    }
    figures.Set("each_rider", riders);
}

} // namespace

DataNode MeasureRace(BenchOptions& options) {
    const RaceSetup setup = {.Track = options.Text("track", "aldmere"),
                             .Laps = 0, // counted here: the race goes on for those behind the leader
                             .Riders = options.Integer("riders", 20),
                             .PlayerSlot = options.Integer("slot", 0) - 1,
                             .Difficulty = options.Text("difficulty", "medium")};
    const int laps = options.Integer("laps", 3);
    const int seed = options.Integer("seed", 1);
    const bool where = options.Integer("where", 0) != 0;
    const bool each = options.Integer("each", 0) != 0;
    const std::string player = options.Text("player", "own");
    const auto skill = static_cast<float>(options.Number("skill", -1.0));
    const std::string aidsOff = options.Text("aids-off", "");
    const std::string trace = options.Text("trace", "");
    options.ExpectAllRead();
    if (setup.Riders < 1 || laps < 1)
        throw std::runtime_error("a race needs a rider and a lap at least");

    const LogTally log;
    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    TurnAidsOff(aidsOff);
    RaceScript::GoToRace(setup);
    PlayersRider rider(player, skill);
    rider.RunUntilStart();

    RaceField field;
    FrameCosts costs;
    const double cpuStart = ProcessCpuSeconds();
    const double start = Time::PreciseNow();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(trace.empty() ? nullptr : std::fopen(trace.c_str(), "w"),
                                                              [](std::FILE* f) { return f ? std::fclose(f) : 0; });
    if (!trace.empty() && !traceFile)
        throw std::runtime_error(fmt::format("cannot write the trace to {}: {}", trace, std::strerror(errno)));
    field.Ride(laps, MaxRaceSeconds, [&] {
        rider.BeforeFrame();
        costs.Run();
        if (!traceFile)
            return;
        for (size_t i = 0; i < field.Riders().size(); ++i) {
            const RaceField::Rider& entry = field.Riders()[i];
            const VKZBike& bike = *entry.Bike;
            if (!bike.SplineFollower->HasCurrentPoint())
                continue;
            const Ref<Velmora::AIMind> mind = bike.GetComponentInChildren<Velmora::AIMind>();
            const Vec3 velocity = bike.BikeController->GetVelocity();
            const Vec3 flat{velocity.x, 0.0f, velocity.z};
            const float speed = Math::Length(flat);
            const float lateralG = speed * bike.BikeController->GetAngularVelocity().y / 9.81f;
            const Vec3 at = bike.BikeController->Owner().GetTransform().Position();
            std::fprintf(traceFile.get(), "%zu %d %.1f %.2f %.2f %.3f %.1f %.3f %.1f %.3f %.3f %.2f %.2f %d\n", i,
                         entry.Laps(), bike.SplineFollower->CurrentPoint().DistanceOnSpline(), speed * 3.6f,
                         bike.SplineFollower->LateralDistance(),
                         mind ? mind->CurrentStepContribution().SteerAngle : 0.0f,
                         mind ? mind->CurrentTargetInfo().mTargetSpeed : 0.0f, lateralG,
                         bike.BikeController->RollAngle(), mind ? mind->CurrentStepContribution().ThrottleValue : 0.0f,
                         mind ? mind->CurrentStepContribution().BrakeValue : 0.0f, at.x, at.z, entry.Falls);
        }
    });
    if (traceFile) {
        TraceIdealLap(traceFile.get(), setup.Track);
        traceFile.reset();
    }
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;

    double offTrack = 0.0, riding = 0.0;
    for (const RaceField::Rider& rider : field.Riders()) {
        offTrack += rider.OffTrackSeconds;
        riding += rider.RidingSeconds;
    }
    const double bestLap = field.BestLap();
    DataNode figures = DataNode::Map();
    figures.Set("riders", std::ssize(field.Riders()));
    figures.Set("finishers", field.Finishers(laps));
    figures.Set("falls", field.Falls());
    figures.Set("respawns", field.Respawns());
    figures.Set("off_track_seconds", Rounded(offTrack));
    figures.Set("riding_seconds", Rounded(riding));
    figures.Set("best_lap_seconds", std::isfinite(bestLap) ? DataNode(Rounded(bestLap)) : DataNode());
    figures.Set("ideal_lap_seconds", Rounded(IdealLapSeconds(setup.Track)));
    figures.Set("winner_seconds", field.WinnerTime(laps) ? DataNode(Rounded(*field.WinnerTime(laps))) : DataNode());
    figures.Set("last_seconds", field.LastTime(laps) ? DataNode(Rounded(*field.LastTime(laps))) : DataNode());
    AddPlayersFinish(figures, field, laps);
    figures.Set("position_changes", field.PositionChanges());
    figures.Set("errors_logged", Log::Count(Log::Level::Error));
    figures.Set("blocked_respawns_logged", log.Expected());
    figures.Set("every_run_logged", log.EveryRun());
    figures.Set("others_logged", log.Unexpected());
    figures.Set("logged", log.Quoted());
    figures.Set("simulated_seconds", Rounded(Time::PreciseNow() - start));
    figures.Set("cpu_seconds", Rounded(cpuSeconds));
    figures.Set("allocations_per_step", Rounded(costs.AllocationsPerStep()));
    figures.Set("state_hash", fmt::format("{:016x}", field.StateHash()));
    if (where)
        AddPlaces(figures, field);
    if (each)
        AddEachRider(figures, field);
    return figures;
}

} // namespace Orvo::VKZ
