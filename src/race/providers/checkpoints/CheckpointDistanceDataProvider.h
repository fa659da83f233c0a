// How far each vehicle is from its next checkpoint, along the track; worked out each frame. The coordinator and the
// checkpoints announce themselves when they start, which must be after this provider's and the tracker's Init.
#pragma once

#include "race/providers/checkpoints/CheckpointDataProvider.h"
#include "race/providers/checkpoints/TransformTracker.h"

#include <optional>

namespace Orvo::Velmora {

class SplineFollower;

class CheckpointDistanceDataProvider final : public BaseRaceDataProvider {
public:
    struct VehicleDistanceData {
        Ref<SplineFollower> VehicleSplineFollower;
        Ref<Checkpoint> NextCheckpoint;
        std::optional<float> Distance; ///< Metres, the short way round: negative when the checkpoint lies behind.
    };

    void Init(RaceGameState& gameState) override;
    void Uninit() override;
    void OnFrame() override;

    const VehicleDistanceData* GetVehicleData(Ref<Vehicle> vehicle) const {
        return vehiclesDistanceData.TryGet(vehicle);
    }

    Asset<CheckpointCoordinatorStartedEvent> CoordinatorStartedEvent;
    Ref<Checkpoint> FirstCheckpoint; ///< Of the coordinator that announced itself.
    Ref<CheckpointDataProvider> checkpointDataProvider;
    Ref<TransformTrackerDataProvider> transformTrackerDataProvider;

private:
    void OnCoordinatorStarted(const CheckpointCoordinatorStartedEvent& event);
    std::optional<float> DistanceToNext(const VehicleDistanceData& data) const;

    OrderedMap<Ref<Vehicle>, VehicleDistanceData> vehiclesDistanceData;
};

} // namespace Orvo::Velmora
