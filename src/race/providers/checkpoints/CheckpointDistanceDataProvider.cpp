/*
 * Combines three sources once a frame: the lap progress says which checkpoint comes next, the
 * tracker gives that checkpoint's point on the spline, and the vehicle's follower gives its own.
 * Init makes an entry for each competitor, and the coordinator's event supplies the checkpoint to
 * aim for before any has been reached.
 */
#include "race/providers/checkpoints/CheckpointDistanceDataProvider.h"

#include "race/providers/checkpoints/Checkpoint.h"
#include "race/session/cast/RacePlayerState.h"
#include "race/track/SplineFollower.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(CheckpointDistanceDataProvider, BaseRaceDataProvider) {
    FIELD(CoordinatorStartedEvent);
    FIELD(checkpointDataProvider);
    FIELD(transformTrackerDataProvider);
}

void CheckpointDistanceDataProvider::Init(RaceGameState& gameState) {
    GameEvent::Register(CoordinatorStartedEvent, this, &CheckpointDistanceDataProvider::OnCoordinatorStarted);
    for (const Ref<RacePlayerState>& state : Competitors(gameState))
        vehiclesDistanceData[state->Vehicle] = {.VehicleSplineFollower = state->Vehicle->GetSplineFollower()};
}

void CheckpointDistanceDataProvider::Uninit() {
    vehiclesDistanceData.clear();
    GameEvent::Unregister(CoordinatorStartedEvent, this, &CheckpointDistanceDataProvider::OnCoordinatorStarted);
}

void CheckpointDistanceDataProvider::OnCoordinatorStarted(const CheckpointCoordinatorStartedEvent& event) {
    // An empty set has no front element, so it leaves FirstCheckpoint as it was.
    if (event.CheckpointCoordinator && !event.CheckpointCoordinator->Checkpoints().empty())
        FirstCheckpoint = event.CheckpointCoordinator->Checkpoints().front();
}

void CheckpointDistanceDataProvider::OnFrame() {
    for (auto& [vehicle, data] : vehiclesDistanceData) {
        const CheckpointDataProvider::VehicleCheckpointData* progress = checkpointDataProvider->GetData(vehicle);
        // A vehicle without progress data keeps the checkpoint and distance it had.
        if (!progress)
            continue;
        const Ref<Checkpoint> latest = progress->LatestCheckpointReached;
        // No latest checkpoint means that the line has yet to be passed, so the first one is the
        // target.
        data.NextCheckpoint = latest ? latest->Next : FirstCheckpoint;
        data.Distance = DistanceToNext(data);
    }
}

std::optional<float> CheckpointDistanceDataProvider::DistanceToNext(const VehicleDistanceData& data) const {
    if (!data.NextCheckpoint)
        return std::nullopt;
    const auto* tracked = transformTrackerDataProvider->GetData(data.NextCheckpoint->GetTransform());
    // An absent value means unknown; zero would claim that the vehicle is at the checkpoint.
    if (!tracked || !tracked->SplinePoint)
        return std::nullopt;
    const SplineFollower& follower = *data.VehicleSplineFollower;
    return tracked->SplinePoint->GetSignedDistance(follower.CurrentPoint(), *follower.MySpline());
}

} // namespace Orvo::Velmora
