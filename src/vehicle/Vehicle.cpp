/*
 * Swaps a vehicle's camera set-up and passes the throttle switch on to its input controller, if it
 * has one.
 */
#include "vehicle/Vehicle.h"

#include "vehicle/VehicleData.h"

namespace Orvo::Velmora {

REFLECT(Vehicle, Component) {}

REFLECT(VehicleData, DataAsset) {
    FIELD(VehicleInstanceType);
    FIELD(CameraSetupInstanceType);
}

void Vehicle::SetCameraSetup(Ref<IVehicleCameraSetup> cameraSetup) {
    // Passing the set-up that is already in place unbinds it and binds it again.
    if (CameraSetup)
        CameraSetup->UnbindFromVehicle();
    CameraSetup = cameraSetup;
    if (CameraSetup)
        CameraSetup->BindToVehicle(*this);
}

void Vehicle::SetThrottleEnabled(bool throttleEnabled) {
    if (const Ref<IVehicleInputController> controller = GetVehicleInputController())
        controller->SetThrottleEnabled(throttleEnabled);
}

} // namespace Orvo::Velmora
