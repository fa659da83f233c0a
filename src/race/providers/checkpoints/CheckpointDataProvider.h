// Turns the touches of one set of checkpoints into progress. A vehicle must pass the line first and then each
// checkpoint in order; repeated, skipped and backward touches count for nothing. The first passage of the line opens
// the first lap, and each later one completes a lap.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/BaseRaceDataProvider.h"
#include "race/providers/checkpoints/CheckpointEvents.h"

namespace Orvo::Velmora {

class CheckpointDataProvider final : public BaseRaceDataProvider {
public:
    struct VehicleCheckpointData {
        Ref<Checkpoint> LatestCheckpointReached;
        int NumberOfLaps = 0; ///< Completed.
        int NumberOfCheckpoints = 0;
    };
    using DataMap = OrderedMap<Ref<Vehicle>, VehicleCheckpointData>;

    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    const DataMap& VehicleCheckpointDataMap() const { return m_VehicleCheckpointDataMap; }
    /// Null for no vehicle; null and an error for one that is not in the race.
    VehicleCheckpointData* GetData(Ref<Vehicle> vehicle);

    static bool IsFirstCheckpoint(Ref<Checkpoint> checkpoint, Ref<Checkpoint> latestCheckpoint);
    static bool IsNextCheckpoint(Ref<Checkpoint> checkpoint, Ref<Checkpoint> latestCheckpoint);

    Asset<CheckpointReachedEvent> ReachedEvent; ///< Without it nothing is counted.
    Asset<CheckpointTouchedEvent> TouchedEvent;
    Asset<Velmora::FinishLineReachedEvent> FinishLineReachedEvent; ///< Without it no lap is counted.

private:
    void OnCheckpointTouched(const CheckpointTouchedEvent& touch);
    void ReportCheckpoint(Ref<Vehicle> vehicle, VehicleCheckpointData& data);
    void ReportLap(Ref<Vehicle> vehicle, VehicleCheckpointData& data);
    void OnPostRace() { Uninit(); }

    DataMap m_VehicleCheckpointDataMap;
};

} // namespace Orvo::Velmora
