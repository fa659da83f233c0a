/*
 * Keeps the vehicle reference set during both hooks: stored before the bind hook, cleared after
 * the unbind hook.
 */
#include "vehicle/rider/Driver.h"

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(Driver, Component) {
    FIELD(Vehicle);
}

void Driver::BindToVehicle(Ref<Velmora::Vehicle> vehicle) {
    Vehicle = vehicle;
    OnBindToVehicle(vehicle);
}

void Driver::UnbindFromVehicle() {
    OnUnbindFromVehicle();
    Vehicle = nullptr;
}

} // namespace Orvo::Velmora
