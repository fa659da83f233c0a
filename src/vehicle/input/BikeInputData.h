// The rider's controls at one moment. A bike has two: the raw one that the player's controls write, and the output one
// that the physics reads. Write through the setters, or SetControls with Clamped controls.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"
#include "vehicle/input/BikeControls.h"

namespace Brightwhirl::Handlebar {

class BikeInputData final : public Component {
public:
    float Steer() const { return steer; }
    float Throttle() const { return throttle; }
    float Brake() const { return brake; }
    float Wheelie() const { return wheelie; }
    float Stoppie() const { return stoppie; }

    void SetSteer(float value) { steer = Math::Clamp(value, -1.0f, 1.0f); }
    void SetThrottle(float value) { throttle = Math::Clamp01(value); }
    void SetBrake(float value) { brake = Math::Clamp01(value); }
    void SetWheelie(float value) { wheelie = Math::Clamp01(value); }
    void SetStoppie(float value) { stoppie = Math::Clamp01(value); }

    float steer = 0.0f; ///< -1 (left) to 1; the others are 0 to 1.
    float throttle = 0.0f;
    float brake = 0.0f;
    float wheelie = 0.0f;
    float stoppie = 0.0f;
};

constexpr ControlMembers<BikeInputData> ControlMembersOf(const BikeInputData&) {
    return {&BikeInputData::throttle, &BikeInputData::brake, &BikeInputData::steer, &BikeInputData::wheelie,
            &BikeInputData::stoppie};
}

} // namespace Brightwhirl::Handlebar
