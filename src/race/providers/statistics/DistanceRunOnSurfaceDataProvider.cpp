/*
 * Keeps, for each vehicle, a sum of metres for each tracked surface. It measures nothing itself:
 * CreditStretch takes the growth of the total in distanceRunDataProvider since the last credit,
 * and OnFrame calls it when the front wheel reaches another tracked surface.
 */
#include "race/providers/statistics/DistanceRunOnSurfaceDataProvider.h"

#include "race/session/cast/RacePlayerState.h"

namespace Orvo::VKZ {

REFLECT(DistanceRunOnSurfaceDataProvider, RaceStatisticProvider) {
    FIELD(distanceRunDataProvider);
    FIELD(trackedSurfaces);
    FIELD(trackOnlyHumans);
}

void DistanceRunOnSurfaceDataProvider::Init(RaceGameState& gameState) {
    // Each vehicle gets a copy of this record. Its keys decide which surfaces are tracked, and
    // CreditStretch relies on them being there.
    TrackedVehicleData blank;
    for (const Asset<PhysicMaterial>& surface : trackedSurfaces)
        blank.Distances[surface] = 0.0f;
    tracked.clear();
    for (const Ref<RacePlayerState>& state : Competitors(gameState, trackOnlyHumans))
        tracked.emplace_back(blank).Vehicle = state->Vehicle;
    RaceStatisticProvider::Init(gameState);
}

void DistanceRunOnSurfaceDataProvider::Uninit() {
    RaceStatisticProvider::Uninit();
    tracked.clear();
}

void DistanceRunOnSurfaceDataProvider::OnFrame() {
    constexpr int FrontWheel = static_cast<int>(BikeWheelsVehicleIndex::Front);
    for (TrackedVehicleData& data : tracked) {
        // A wheel in the air leaves the stretch open, so a jump counts for the surface it began
        // on.
        if (!data.Vehicle->GetVehicleDataProvider()->GetWheelState(FrontWheel, wheelState) || !wheelState.isGrounded)
            continue;
        const Asset<PhysicMaterial>& surface = wheelState.collision.groundMaterial;
        // With asphalt and grass tracked, asphalt up to 100 m, gravel up to 120 m and then grass
        // credits 120 m to asphalt.
        if (surface != data.LastSurface && data.Distances.contains(surface)) {
            CreditStretch(data);
            data.LastSurface = surface;
        }
    }
}

void DistanceRunOnSurfaceDataProvider::OnRaceEnd() {
    RaceStatisticProvider::OnRaceEnd();
    // The credit is made inside the log call's argument, so the log line cannot be removed on its
    // own. A second race end adds only what was run since the first.
    for (TrackedVehicleData& data : tracked)
        if (data.LastSurface)
            Log::Info("Added {0}m to {1}", CreditStretch(data), data.LastSurface->AssetName());
}

float DistanceRunOnSurfaceDataProvider::CreditStretch(TrackedVehicleData& data) const {
    const auto* run = distanceRunDataProvider->GetVehicleData(data.Vehicle);
    if (!run)
        return 0.0f;
    // With a total of 120 and a last credit at 100, this gives 20 and moves the mark to 120.
    // Before the first tracked surface the mark moves too, but the metres go to no surface.
    const float metres = run->CumulativeDistance - std::exchange(data.LastTotalDistance, run->CumulativeDistance);
    if (data.LastSurface)
        data.Distances.at(data.LastSurface) += metres;
    return metres;
}

float DistanceRunOnSurfaceDataProvider::GetDistanceRunOnSurface(Ref<Vehicle> vehicle,
                                                                const Asset<PhysicMaterial>& surface) const {
    const auto data = std::ranges::find(tracked, vehicle, &TrackedVehicleData::Vehicle);
    const float* metres = data == tracked.end() ? nullptr : data->Distances.TryGet(surface);
    return metres ? *metres : 0.0f;
}

} // namespace Orvo::VKZ
