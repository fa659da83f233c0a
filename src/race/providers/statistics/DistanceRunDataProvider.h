// The metres that each vehicle has covered along its follower's spline (not along its own path), measured in each frame
// for as long as the provider is enabled.
#pragma once

#include "race/providers/ranking/RaceDataProvider.h"
#include "vehicle/telemetry/VehicleEvents.h"

namespace Orvo::Velmora {

class DistanceRunDataProvider final : public BaseRaceDataProvider {
public:
    struct VehicleDistanceData {
        Ref<RaceDataProvider::VehicleData> RaceData;
        Ref<Velmora::SplineFollower> SplineFollower;
        float CumulativeDistance = 0.0f;
        // Where it was when it was last counted.
        std::optional<Vec3> PreviousSplinePosition;
        float PreviousUnwrappedSplineDistance = 0.0f;
    };

    /// After the ranking provider's.
    void Init(RaceGameState& gameState) override;
    void Uninit() override;
    void OnFrame() override;

    /// Null for a vehicle that is not measured.
    const VehicleDistanceData* GetVehicleData(Ref<Vehicle> vehicle) const {
        return vehiclesDistanceData.TryGet(vehicle);
    }

    // Each may be unset.
    Asset<GameEvent> startAccumulatingDistanceEvent;
    Asset<GameEvent> stopAccumulatingDistanceEvent;
    Asset<VehicleDistanceRunEvent> distanceRunEvent;
    bool considerBacktracking = false; ///< When off, nothing counts until the furthest point so far is passed.
    bool trackOnlyHumans = false;

private:
    void StartAccumulatingDistanceEventRaised() { SetEnabled(true); }
    void StopAccumulatingDistanceEventRaised() { SetEnabled(false); }
    void Measure(Ref<Vehicle> vehicle, VehicleDistanceData& data) const;

    OrderedMap<Ref<Vehicle>, VehicleDistanceData> vehiclesDistanceData;
};

} // namespace Orvo::Velmora
