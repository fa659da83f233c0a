#include "vehicle/input/VKZVehicleInputController.h"

namespace Orvo::VKZ {

REFLECT(VKZVehicleInputController, InputController<VehicleInput, VehicleInputState, VKZVehicleInputController>) {}

void VKZVehicleInputController::InternalUpdate(float deltaTime) {
    ClearInput();
    for (size_t i = 0; i < InputStack.size(); ++i) {
        if (!InputStack[i]->IsEnabled())
            continue;
        InputStack[i]->UpdateInput(deltaTime, Input, ProvidersInputs.at(i));
        Accumulate(ProvidersInputs[i]);
    }
    UpdateState(deltaTime, Input, InputState);
}

void VKZVehicleInputController::Accumulate(const VehicleInput& contribution) {
    Input.AccumulateBrake(contribution.GetBrakeValue());
    Input.AccumulateThrottle(contribution.GetThrottleStrength());
    Input.AccumulateSteer(contribution.GetSteerStrength());
    Input.AccumulateRiderLeaning(contribution.GetRiderLeaning());
    Input.AccumulateWheelie(contribution.GetWheelie());
    Input.AccumulateStoppie(contribution.GetStoppie());
}

void VKZVehicleInputController::UpdateState(float /*deltaTime*/, VehicleInput& input, VehicleInputState& inputState) {
    inputState.ThrottleStrength = input.ThrottleStrength;
    inputState.SteerStrength = input.SteerStrength;
    inputState.BrakingStrength = input.Braking;
    inputState.RiderLeaningStrength = input.RiderLeaningStrength;
    inputState.WheelieStrength = input.WheelieStrength;
    inputState.StoppieStrength = input.StoppieStrength;
}

} // namespace Orvo::VKZ
