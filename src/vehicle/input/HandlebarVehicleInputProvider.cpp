/*
 * Collects the modifiers under a root once, on wake, initializes them on start, and then runs them
 * in that same order over one shared record, so each sees what the ones before it left.
 */
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::VKZ {

REFLECT(HandlebarInputModifier, Component) {}

REFLECT(HandlebarRawInputModifier, HandlebarInputModifier) {
    FIELD(BikeInputData);
}

REFLECT(HandlebarVehicleInputProvider, InputProvider<VehicleInput>) {
    FIELD(ModifiersRoot);
}

void HandlebarRawInputModifier::ModifyInput(float /*deltaTime*/, VehicleInput& input) {
    // Without a layout the record stays as it came, and the controls alongside are not read
    // either.
    if (!BikeInputData)
        return;
    BikeControls controls = ControlsOf(*BikeInputData);
    // The records are merged, not added: a touch throttle of 0.3 beside a key's 1 gives 1, not
    // 1.3.
    for (const Ref<Brightwhirl::Handlebar::BikeInputData>& alongside : AlongsideInputData)
        if (alongside)
            controls = BikeControls::Furthest(controls, ControlsOf(*alongside));
    // This replaces the controls in the record, so a modifier that scales them has to run after
    // this one.
    SetControls(input, controls);
}

void HandlebarVehicleInputProvider::OnWake() {
    modifiers = ModifiersRoot->GetComponentsInChildren<HandlebarInputModifier>();
}

void HandlebarVehicleInputProvider::OnStart() {
    for (const Ref<HandlebarInputModifier>& modifier : modifiers)
        modifier->Initialize();
}

void HandlebarVehicleInputProvider::UpdateInput(float deltaTime, VehicleInput& input, VehicleInput& /*globalInput*/) {
    for (const Ref<HandlebarInputModifier>& modifier : modifiers)
        modifier->ModifyInput(deltaTime, input);
}

} // namespace Orvo::VKZ
