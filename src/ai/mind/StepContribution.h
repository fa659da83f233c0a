// One step's worth of control: what a mind sends to its bike, and what a behaviour adds to that.
#pragma once

#include "core/Namespaces.h"

namespace Orvo::Velmora {

struct StepContribution {
    /// Not the same as a new record: a cleared one has its values considered.
    void Clear() {
        *this = {.ConsiderThrottleValue = true,
                 .ConsiderBrakeValue = true,
                 .ConsiderSteerValue = true,
                 .BrakePriority = 1.0f};
    }
    void CopyValues(const StepContribution& other) { *this = other; }

    float BrakeValue = 0.0f;    ///< 0 to 1.
    float ThrottleValue = 0.0f; ///< 0 to 1.
    float SteerAngle = 0.0f;    ///< -1 to 1, positive to the right.

    // How a behaviour's values enter the blend. Its steer counts whatever the flag says.
    bool ConsiderThrottleValue = false;
    bool ConsiderBrakeValue = false;
    bool ConsiderSteerValue = false;
    bool ForceTargetAndSpeedThrottleTo0 = false; ///< Cancels the throttle that the target asks for.
    bool ForceTargetAndSpeedlBrakeTo0 = false;
    float ThrottleReductionFactor = 0.0f; ///< The share that is cut from the final throttle.
    float BrakeReductionFactor = 0.0f;

    float BrakePriority = 0.0f; ///< The urgency of the target that is being braked for.
};

} // namespace Orvo::Velmora
