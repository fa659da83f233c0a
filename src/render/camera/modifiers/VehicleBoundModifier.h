// The base of the modifiers that read the telemetry of the vehicle to which their camera set-up is bound.
#pragma once

#include "render/camera/CameraController.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

class VehicleBoundModifier : public CameraModifier, public IVehicleBindable {
public:
    REFLECT_INSIDE(VehicleBoundModifier, CameraModifier) {}

    void BindToVehicle(Vehicle& vehicle) override { DataProvider = vehicle.GetVehicleDataProvider(); }
    void UnbindFromVehicle() override { DataProvider = nullptr; }

protected:
    Ref<VehicleDataProvider> DataProvider;
};

} // namespace Orvo::Velmora
