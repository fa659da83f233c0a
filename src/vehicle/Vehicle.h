// Whatever races: the one component through which the race, the AI and the cameras reach a vehicle's parts.
#pragma once

#include "vehicle/IVehicleBindable.h"
#include "vehicle/input/IVehicleInputController.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

namespace Orvo::Velmora {

class SplineFollower;
class SplineRepositioner;

class Vehicle : public Component {
public:
    virtual Ref<IVehicleInputController> GetVehicleInputController() const = 0;
    virtual Ref<VehicleDataProvider> GetVehicleDataProvider() const = 0;
    virtual Ref<SplineFollower> GetSplineFollower() const = 0;
    virtual Ref<SplineRepositioner> GetSplineRepositioner() const = 0;

    /// Unbinds the present set-up and binds the new one, which may be none.
    void SetCameraSetup(Ref<IVehicleCameraSetup> cameraSetup);
    void SetThrottleEnabled(bool throttleEnabled);

    Ref<IVehicleCameraSetup> CameraSetup;
};

} // namespace Orvo::Velmora
