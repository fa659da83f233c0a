/*
 * Turns the mind's last published step into the vehicle's input. On each update the provider saves
 * what the chain holds, then runs its enabled modifiers in order over the same global input, so a
 * later one overwrites an earlier one. One modifier writes the AI's values, another restores the
 * saved human ones.
 */
#include "ai/input/AIVehicleInputProvider.h"

namespace Orvo::Velmora {

REFLECT(AIVehicleInputProviderModifierBase, Component) {}

REFLECT(AIVehicleInputProviderModifierMult, AIVehicleInputProviderModifierBase) {
    FIELD(BrakeModifier);
    FIELD(ThrottleModifier);
    FIELD(PenaltyThrottleFactor);
    FIELD(TrackRaycastLayer);
}

REFLECT(AIVehicleInputProvider, InputProvider<VehicleInput>) {
    FIELD(ModifiersRoot);
}

void AIVehicleInputProviderModifierMult::UpdateInput(float, StepContribution, const VehicleInput& humanInput,
                                                     VehicleInput& globalInput, VehicleInput&) {
    globalInput.Braking = humanInput.Braking;
    // Only the throttle bears the penalty: at a factor of 0.5, a human throttle of 0.8 becomes
    // 0.4.
    globalInput.ThrottleStrength = PenaltyThrottleFactor * humanInput.ThrottleStrength;
    globalInput.SteerStrength = humanInput.SteerStrength;
}

void AIVehicleInputProvider::OnStart() {
    m_input = {};
    m_Modifiers = ModifiersRoot->GetComponents<AIVehicleInputProviderModifierBase>();
    // One slot for each modifier, paired by index in UpdateInput.
    m_FrameInputs.resize(m_Modifiers.size());
}

void AIVehicleInputProvider::UpdateInput(float deltaTime, VehicleInput& globalInput, VehicleInput& /*input*/) {
    // Saved before any modifier writes to globalInput, or the human's values would be lost;
    // cleared first because the calls below accumulate.
    m_StartInput.Clear();
    m_StartInput.AccumulateBrake(globalInput.GetBrakeValue());
    m_StartInput.AccumulateThrottle(globalInput.GetThrottleStrength());
    m_StartInput.AccumulateSteer(globalInput.GetSteerStrength());
    for (size_t i = 0; i < m_Modifiers.size(); ++i)
        if (m_Modifiers[i]->IsEnabled())
            m_Modifiers[i]->UpdateInput(deltaTime, m_input, m_StartInput, globalInput, m_FrameInputs[i]);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(AIVehicleInputProviderModifierSimple, AIVehicleInputProviderModifierBase) {}

void AIVehicleInputProviderModifierSimple::UpdateInput(float, StepContribution aiInput, const VehicleInput&,
                                                       VehicleInput& globalInput, VehicleInput&) {
    globalInput.SteerStrength = aiInput.SteerAngle;
    globalInput.ThrottleStrength = aiInput.ThrottleValue;
    globalInput.Braking = aiInput.BrakeValue;
}

} // namespace Orvo::VKZ
