// The ways in which a vehicle can be stuck. Each reads the data of a telemetry sync by its id, and is false without it.
#pragma once

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

class VehicleRepositionCondition : public Component {
public:
    virtual bool IsVerified(Ref<Vehicle> vehicle) const = 0;
};

/// Sliding on one kind of surface, with the contact no higher than the vehicle's origin.
class VehicleDraggedRepositionCondition final : public VehicleRepositionCondition {
public:
    bool IsVerified(Ref<Vehicle> vehicle) const override;

    ObjectId impactDataId;
    Asset<PhysicMaterial> collisionSurfaceMaterial;
    float minCollisionDuration = 0.0f;
};

/// Crawling, though the rider works the controls.
class VehicleStuckRepositionCondition : public VehicleRepositionCondition {
public:
    bool IsVerified(Ref<Vehicle> vehicle) const override;

    ObjectId averageSpeedDataId;
    float maxAverageSpeed = 0.0f; ///< km/h.
    ObjectId inputCountDataId;
    int minInputCont = 0;
};

/// Crawling with a barrier beside it, though the rider works the controls: held there, as a bike that rubs along a
/// barrier it leans on can be, faster than a stuck one but no freer.
class VehicleHeldByBarrierRepositionCondition final : public VehicleStuckRepositionCondition {
public:
    bool IsVerified(Ref<Vehicle> vehicle) const override;

    LayerMask barrierLayers;
    float barrierReach = 0.0f; ///< Metres from the middle of the vehicle's collider.
};

class VehicleUpendedRepositionCondition final : public VehicleRepositionCondition {
public:
    bool IsVerified(Ref<Vehicle> vehicle) const override;

    ObjectId totalTimeId;
    float totalTimeLimit = 0.0f;
};

} // namespace Orvo::Velmora
