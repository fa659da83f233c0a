/*
 * Adds each provider's own record to the shared one right after that provider has run, so that the
 * next one sees the sum so far and can override it. The result goes into the state unclamped: 0.6
 * in the shared record and 0.7 in a provider's own make 1.3.
 */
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
    BikeControls sum = ControlsOf(Input);
    sum += ControlsOf(contribution);
    SetControls(Input, sum);
    // Leaning is not among the mapped control members, so the sum above does not carry it.
    Input.AccumulateRiderLeaning(contribution.GetRiderLeaning());
}

void VKZVehicleInputController::UpdateState(float /*deltaTime*/, VehicleInput& input, VehicleInputState& inputState) {
    SetControls(inputState, ControlsOf(input));
    inputState.RiderLeaningStrength = input.RiderLeaningStrength;
}

} // namespace Orvo::VKZ
