/*
 * Relays the bike's signals as the provider's own events and works out the readings that take more
 * than a plain forward. Waking subscribes to the bike and its engine, so both must be there by
 * then.
 */
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::VKZ {

REFLECT(VKZBikeVehicleDataProvider, VehicleDataProvider) {
    FIELD(Bike);
}

void VKZBikeVehicleDataProvider::OnWake() {
    Bike->Engine->GearChanged.Add(this, &VKZBikeVehicleDataProvider::OnGearChanged);
    Bike->IbiscoImpactEvent.Add(this, &VKZBikeVehicleDataProvider::OnImpact);
    Bike->onFall.Add(this, &VKZBikeVehicleDataProvider::OnFall);
    Bike->onWheelieChanged.Add(this, &VKZBikeVehicleDataProvider::OnWheelieChanged);
    Bike->onStoppieChanged.Add(this, &VKZBikeVehicleDataProvider::OnStoppieChanged);
}

void VKZBikeVehicleDataProvider::OnDestroy() {
    if (!Bike)
        return;
    // The engine may be gone before the bike, and then only the bike's own signals are left to
    // drop.
    if (Bike->Engine)
        Bike->Engine->GearChanged.RemoveAll(this);
    Bike->IbiscoImpactEvent.RemoveAll(this);
    Bike->onFall.RemoveAll(this);
    Bike->onWheelieChanged.RemoveAll(this);
    Bike->onStoppieChanged.RemoveAll(this);
}

float VKZBikeVehicleDataProvider::GetLongitudinalSpeed() const {
    // At 10 m/s, a heading 60 degrees off the velocity gives 5, and a pure sideways slide gives 0.
    return Math::Dot(GetVelocity(), GetTransform().Forward());
}

bool VKZBikeVehicleDataProvider::IsHeadedBackwards(Vec3 direction) const {
    // A direction exactly across the nose gives 0 and doesn't count as backwards.
    return Math::Dot(Math::Normalized(direction), Owner().GetTransform().Forward()) < 0.0f;
}

bool VKZBikeVehicleDataProvider::GetWheelState(int index, WheelState& state) const {
    // A bike's indices are 4 for the front and 5 for the rear; 0 to 3 are a car's.
    return Bike->GetWheelState(static_cast<BikeWheelsVehicleIndex>(index), state);
}

void VKZBikeVehicleDataProvider::OnGearChanged(bool up) {
    GearChangeEvent().Invoke(*this, up, Bike->Engine->currentGear);
}

void VKZBikeVehicleDataProvider::OnImpact(Brightwhirl::Ibisco::BikeController& /*bike*/, Vec3 position, Vec3 velocity,
                                          const VehicleCollisionState& collisionState) {
    ImpactEvent().Invoke(*this, position, velocity, collisionState);
}

} // namespace Orvo::VKZ
