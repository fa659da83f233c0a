// Splits the distance run by the surface under the front wheel. A stretch is credited when the next tracked surface
// begins or the race ends, so what is ridden on an untracked surface goes to the tracked one before it.
#pragma once

#include "race/providers/statistics/DistanceRunDataProvider.h"
#include "race/providers/statistics/RaceStatisticProvider.h"

namespace Orvo::VKZ {

class DistanceRunOnSurfaceDataProvider final : public RaceStatisticProvider {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;
    void OnFrame() override;

    /// Metres; 0 for a vehicle or a surface that is not tracked.
    float GetDistanceRunOnSurface(Ref<Vehicle> vehicle, const Asset<PhysicMaterial>& surface) const;

    Ref<DistanceRunDataProvider> distanceRunDataProvider; ///< Must measure at least the same vehicles.
    std::vector<Asset<PhysicMaterial>> trackedSurfaces;
    bool trackOnlyHumans = false;

private:
    struct TrackedVehicleData {
        Ref<Velmora::Vehicle> Vehicle;
        Asset<PhysicMaterial> LastSurface;
        float LastTotalDistance = 0.0f; ///< Where the stretch that is not yet credited began.
        OrderedMap<Asset<PhysicMaterial>, float> Distances;
    };

    void OnRaceEnd() override;
    /// Ends the present stretch, and gives its length.
    float CreditStretch(TrackedVehicleData& data) const;

    std::vector<TrackedVehicleData> tracked;
    WheelState wheelState;
};

} // namespace Orvo::VKZ
