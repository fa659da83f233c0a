// Stamps every checkpoint and lap of every vehicle with the race clock, and answers lap times, sector times and gaps
// from those records. The clock starts with the race, so the first lap includes the run from the grid. Times are whole
// milliseconds, and as fine as a frame.
#pragma once

#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/providers/timing/RaceTimer.h"

#include <optional>
#include <ranges>

namespace Orvo::Velmora {

class RaceDataProvider;

class TimeDataProvider final : public BaseRaceDataProvider {
public:
    struct LapRecord {
        Ref<Vehicle> vehicle;
        Ref<Checkpoint> checkpoint;
        int lap = 0; ///< 1 for the first.
        TimeSpan timestamp;
        TimeSpan delta; ///< The lap time.
    };

    struct CheckpointRecord {
        Ref<Vehicle> vehicle;
        int lap = 0; ///< Completed before this; the finish line still belongs to the lap that it ends.
        int partialRanking = 0;
        Ref<Checkpoint> checkpoint;
        TimeSpan timestamp;
        TimeSpan lapDelta; ///< Into the lap.
        TimeSpan delta;    ///< The sector time.
    };

    using VehicleTimes = std::vector<std::pair<Ref<Vehicle>, TimeSpan>>;

    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    TimeSpan RaceTime() const { return raceTimer ? raceTimer->ElapsedTime() : TimeSpan::Zero; }

    std::optional<TimeSpan> GetBestLap(Ref<Vehicle> vehicle) const;
    /// Writes zero when there is no lap yet.
    bool TryGetBestLapDeltaTime(Ref<Vehicle> vehicle, TimeSpan& value) const;
    std::optional<TimeSpan> GetLapDeltaTime(Ref<Vehicle> vehicle, int lap) const;
    /// These two are the same list, in the order ridden.
    std::vector<TimeSpan> GetLapTimesByVehicle(Ref<Vehicle> vehicle) const;
    std::vector<TimeSpan> GetLapDeltaTimes(Ref<Vehicle> vehicle) const { return GetLapTimesByVehicle(vehicle); }
    std::vector<TimeSpan> GetSortedLapTimesByVehicle(Ref<Vehicle> vehicle) const;
    /// The best lap of each vehicle that has one, fastest first. Of equal laps, the earlier wins.
    VehicleTimes GetBestLapDeltaRankings() const;

    std::vector<TimeSpan> GetSortedCheckpointLapDeltaTimes(Ref<Vehicle> vehicle, Ref<Checkpoint> checkpoint) const;
    /// Zero when the vehicle has not been there.
    TimeSpan GetBestCheckpointLapDeltaTime(Ref<Vehicle> vehicle, Ref<Checkpoint> checkpoint) const;
    /// These three are in the order of passing. The first is a view of the records, so it copies nothing; it lasts
    /// until the next record is added.
    auto CheckpointPassages(int lap, Ref<Checkpoint> checkpoint) const {
        return checkpointRecords | std::views::filter([lap, checkpoint](const CheckpointRecord& record) {
                   return record.lap == lap && record.checkpoint == checkpoint;
               });
    }
    std::vector<CheckpointRecord> GetCheckpointDeltaRankings(int lap, Ref<Checkpoint> checkpoint) const;
    /// A vehicle's laps, and its passages of one checkpoint, in the order ridden: views as CheckpointPassages is.
    auto LapRecordsOf(Ref<Vehicle> vehicle) const {
        return lapRecords |
               std::views::filter([vehicle](const LapRecord& record) { return record.vehicle == vehicle; });
    }
    auto CheckpointRecordsOf(Ref<Vehicle> vehicle, Ref<Checkpoint> checkpoint) const {
        return checkpointRecords | std::views::filter([vehicle, checkpoint](const CheckpointRecord& record) {
                   return record.vehicle == vehicle && record.checkpoint == checkpoint;
               });
    }
    VehicleTimes GetCheckpointRankings(int lap, Ref<Checkpoint> checkpoint) const;
    /// How much later a was than b at the last checkpoint that both have reached; zero up to the second one.
    TimeSpan GetLastGapBetweenVehicles(Ref<Vehicle> a, Ref<Vehicle> b) const;

    // Each may be unset.
    Ref<RaceTimer> raceTimer;
    Asset<CheckpointReachedEvent> ReachedEvent;
    Asset<Velmora::FinishLineReachedEvent> FinishLineReachedEvent;
    Asset<GameEvent> RaceStartEvent;

    Signal<const CheckpointRecord&> checkpointTimeRecorded;
    Signal<const LapRecord&> lapTimeRecorded;

private:
    void OnRaceStarted();
    void OnCheckpointReached(const CheckpointReachedEvent& event);
    void OnFinishLineReached(const Velmora::FinishLineReachedEvent& event);
    void OnPostRace() { Uninit(); }

    std::vector<LapRecord> lapRecords;
    std::vector<CheckpointRecord> checkpointRecords;
    Ref<RaceDataProvider> raceDataProvider;
};

} // namespace Orvo::Velmora
