/*
 * Decides from telemetry whether a vehicle is stuck. Each condition fetches its data by id through
 * FindData, where a null result means not verified, and then compares the values with its own
 * limits. The barrier condition first runs the check of the stuck condition it derives from, and
 * asks physics only when that passes. Nothing is stored between calls.
 */
#include "race/track/respawn/VehicleRepositionConditions.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "vehicle/telemetry/VehicleSyncs.h"

namespace Orvo::Velmora {

REFLECT(VehicleRepositionCondition, Component) {}

REFLECT(VehicleDraggedRepositionCondition, VehicleRepositionCondition) {
    FIELD(impactDataId);
    FIELD(collisionSurfaceMaterial);
    FIELD(minCollisionDuration);
}

REFLECT(VehicleStuckRepositionCondition, VehicleRepositionCondition) {
    FIELD(averageSpeedDataId);
    FIELD(maxAverageSpeed);
    FIELD(inputCountDataId);
    FIELD(minInputCont);
}

REFLECT(VehicleHeldByBarrierRepositionCondition, VehicleStuckRepositionCondition) {
    FIELD(barrierLayers);
    FIELD(barrierReach);
}

REFLECT(VehicleUpendedRepositionCondition, VehicleRepositionCondition) {
    FIELD(totalTimeId);
    FIELD(totalTimeLimit);
}

namespace {

// Gives null when the vehicle, its provider or the data is absent, so callers have one pointer to
// test. A result that is not null also proves that the vehicle is there.
template<class T>
std::shared_ptr<T> FindData(Ref<Vehicle> vehicle, ObjectId id) {
    const Ref<VehicleDataProvider> provider = vehicle ? vehicle->GetVehicleDataProvider() : nullptr;
    return provider ? provider->GetData<T>(id) : nullptr;
}

} // namespace

bool VehicleDraggedRepositionCondition::IsVerified(Ref<Vehicle> vehicle) const {
    const auto impact = FindData<VehicleImpactSync::DataClass>(vehicle, impactDataId);
    return impact && impact->IsColliding && impact->CollisionState.surfaceMaterial == collisionSurfaceMaterial &&
           impact->CollisionDuration >= minCollisionDuration &&
           impact->ImpactPosition.y <= vehicle->GetTransform().Position().y;
}

bool VehicleStuckRepositionCondition::IsVerified(Ref<Vehicle> vehicle) const {
    const auto speed = FindData<VehicleAverageSpeedSync::DataClass>(vehicle, averageSpeedDataId);
    // The limit is exclusive: with 5 km/h, an average of 4.9 passes and 5 does not. Negating the
    // less-than makes a NaN average count as not stuck.
    if (!speed || !(speed->AverageSpeedKmH() < maxAverageSpeed))
        return false;
    const auto inputs = FindData<VehicleInputCountSync::DataClass>(vehicle, inputCountDataId);
    return inputs && inputs->TotalInputCount() >= static_cast<float>(minInputCont);
}

bool VehicleHeldByBarrierRepositionCondition::IsVerified(Ref<Vehicle> vehicle) const {
    if (!VehicleStuckRepositionCondition::IsVerified(vehicle))
        return false;
    // The base check has passed, so the vehicle and its provider are known to exist; the collider
    // may still be missing.
    const Ref<Collider> body = vehicle->GetVehicleDataProvider()->GetCollider();
    const Vec3 middle = body ? body->WorldBounds().Center : vehicle->GetTransform().Position();
    // One slot is enough, as only the presence of a barrier matters, not which or how many.
    std::array<Ref<Collider>, 1> barrier;
    return Physics::OverlapSphere(middle, barrierReach, barrierLayers, barrier) > 0;
}

bool VehicleUpendedRepositionCondition::IsVerified(Ref<Vehicle> vehicle) const {
    const auto seconds = FindData<Wrapped<float>>(vehicle, totalTimeId);
    // The limit is inclusive, so the default of 0 is met as soon as the data exists with a time of
    // 0.
    return seconds && seconds->Value >= totalTimeLimit;
}

} // namespace Orvo::Velmora
