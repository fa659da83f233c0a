// Counts of what the bikes' telemetry reports during the race: falls, collisions, stoppies and wheelies.
// A count is 0 for a vehicle or a surface that is not tracked.
#pragma once

#include "platform/math/OrderedMap.h"
#include "race/providers/statistics/RaceStatisticProvider.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::VKZ {

class FallCountDataProvider final : public RaceStatisticProvider {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    int GetTotalFallCount(Ref<Vehicle> vehicle) const;

    bool trackOnlyHumans = false;
    Asset<GameEvent> LocalHumanPlayerIsFallen; ///< May be unset.

private:
    void OnFall(VehicleDataProvider& eventSource);

    OrderedMap<Ref<VKZBikeVehicleDataProvider>, int> tracked;
    Ref<VKZBikeVehicleDataProvider> PlayerBikeDataProvider;
};

/// Hard and soft impacts count alike.
class CollisionCountDataProvider final : public RaceStatisticProvider {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    int GetTotalCollisionCount(Ref<Vehicle> vehicle) const;
    int GetCollisionCountForSurface(Ref<Vehicle> vehicle, const Asset<PhysicMaterial>& surface) const;

    bool trackOnlyHumans = false;
    bool trackFallCollisions = false; ///< Whether a fallen bike's count too.
    std::vector<Asset<PhysicMaterial>> trackedSurfaces;

private:
    struct TrackedVehicleData {
        OrderedMap<Asset<PhysicMaterial>, int> Collisions;
    };

    void OnCollision(VehicleDataProvider& eventSource, Vec3 position, Vec3 velocity,
                     const VehicleCollisionState& collisionState);

    OrderedMap<Ref<VKZBikeVehicleDataProvider>, TrackedVehicleData> tracked;
};

/// The humans' stunts. Each counts when it ends.
class StoppiesAndWheeliesDataProvider final : public RaceStatisticProvider {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;

    int GetTotalHumanWheeliesCount() const { return trackedWheelies; }
    int GetTotalHumanStoppiesCount() const { return trackedStoppies; }

private:
    void OnWheelieEvent(VehicleDataProvider& dataProvider, bool isWheelie);
    void OnStoppieEvent(VehicleDataProvider& dataProvider, bool isStoppie);

    int trackedWheelies = 0;
    int trackedStoppies = 0;
    Ref<VKZBikeVehicleDataProvider> PlayerBikeDataProvider;
};

} // namespace Orvo::VKZ
