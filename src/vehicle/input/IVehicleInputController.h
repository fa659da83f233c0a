// What the driver of a vehicle, human or not, asks of it once every provider and aid has had its say.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::Velmora {

class IVehicleInputController {
public:
    virtual ~IVehicleInputController() = default;

    /// 0 while the throttle is disabled. None of the three is clamped.
    virtual float GetThrottle() const = 0;
    virtual float GetBrake() const = 0;
    virtual float GetSteer() const = 0;
    virtual void SetThrottleEnabled(bool throttleEnabled) = 0;
};

} // namespace Orvo::Velmora
