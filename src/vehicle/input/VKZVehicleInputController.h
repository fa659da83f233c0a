// A bike's input chain. Its stack holds the handlebar provider and then the AI's; whichever are enabled ride the bike.
// A provider overrides the earlier ones by writing the shared record, or adds to them by writing its own.
#pragma once

#include "vehicle/input/IVehicleInputController.h"
#include "vehicle/input/InputController.h"
#include "vehicle/input/VehicleInput.h"

namespace Orvo::VKZ {

class VKZVehicleInputController final
    : public InputController<VehicleInput, VehicleInputState, VKZVehicleInputController>,
      public IVehicleInputController {
public:
    /// The resolved controls, the throttle held at 0 while it is disabled.
    BikeControls Controls() const {
        BikeControls controls = ControlsOf(InputState);
        controls.Throttle = GetThrottle();
        return controls;
    }
    float GetThrottle() const override { return throttleEnabled ? InputState.ThrottleStrength : 0.0f; }
    float GetBrake() const override { return InputState.BrakingStrength; }
    float GetSteer() const override { return InputState.SteerStrength; }
    Vec2 GetRiderLeaning() const { return InputState.RiderLeaningStrength; }
    float GetWheelie() const { return InputState.WheelieStrength; }
    float GetStoppie() const { return InputState.StoppieStrength; }
    void SetThrottleEnabled(bool enabled) override { throttleEnabled = enabled; }

private:
    void InternalUpdate(float deltaTime) override;
    void Clear(VehicleInput& input) override { input.Clear(); }
    void Clear(VehicleInputState& inputState) override { inputState.Clear(); }
    void UpdateState(float deltaTime, VehicleInput& input, VehicleInputState& inputState) override;
    void Accumulate(const VehicleInput& contribution);

    bool throttleEnabled = true;
};

} // namespace Orvo::VKZ
