#include "RaceBench.h"

#include "Figures.h"
#include "app/RaceField.h"
#include "app/RaceScript.h"
#include "platform/device/Log.h"
#include "support/Allocations.h"

#include <fmt/format.h>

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

} // namespace

DataNode MeasureRace(BenchOptions& options) {
    const RaceSetup setup = {.Track = options.Text("track", "aldmere"),
                             .Laps = 0, // counted here: the race goes on for those behind the leader
                             .Riders = options.Integer("riders", 20),
                             .Difficulty = options.Text("difficulty", "medium")};
    const int laps = options.Integer("laps", 3);
    const int seed = options.Integer("seed", 1);
    options.ExpectAllRead();
    if (setup.Riders < 1 || laps < 1)
        throw std::runtime_error("a race needs a rider and a lap at least");

    RaceScript::MakeReplayable(static_cast<uint64_t>(seed));
    RaceScript::HoldMenu();
    RaceScript::Boot();
    RaceScript::GoToRace(setup);
    RaceScript::RunUntilStart();
    RaceScript::Human()->SetAIControlled(true);

    RaceField field;
    FrameCosts costs;
    const double cpuStart = ProcessCpuSeconds();
    const double start = Time::PreciseNow();
    field.Ride(laps, MaxRaceSeconds, [&] { costs.Run(); });
    const double cpuSeconds = ProcessCpuSeconds() - cpuStart;

    double offTrack = 0.0;
    for (const RaceField::Rider& rider : field.Riders())
        offTrack += rider.OffTrackSeconds;
    const double bestLap = field.BestLap();
    DataNode figures = DataNode::Map();
    figures.Set("riders", std::ssize(field.Riders()));
    figures.Set("finishers", field.Finishers(laps));
    figures.Set("falls", field.Falls());
    figures.Set("respawns", field.Respawns());
    figures.Set("off_track_seconds", Rounded(offTrack));
    figures.Set("best_lap_seconds", std::isfinite(bestLap) ? DataNode(Rounded(bestLap)) : DataNode());
    figures.Set("winner_seconds", field.WinnerTime(laps) ? DataNode(Rounded(*field.WinnerTime(laps))) : DataNode());
    figures.Set("last_seconds", field.LastTime(laps) ? DataNode(Rounded(*field.LastTime(laps))) : DataNode());
    figures.Set("position_changes", field.PositionChanges());
    figures.Set("errors_logged", Log::Count(Log::Level::Error));
    figures.Set("simulated_seconds", Rounded(Time::PreciseNow() - start));
    figures.Set("cpu_seconds", Rounded(cpuSeconds));
    figures.Set("allocations_per_step", Rounded(costs.AllocationsPerStep()));
    figures.Set("state_hash", fmt::format("{:016x}", field.StateHash()));
    return figures;
}

} // namespace Orvo::VKZ
