/*
 * Keeps a copy of the chosen sensitivity, read on enable and again at each change event, and
 * multiplies the steer in the shared record by a factor derived from it.
 */
#include "vehicle/input/SteerSensitivityInputModifier.h"

#include "core/playerdata/PlayerDataSystem.h"

namespace Orvo::VKZ {

REFLECT(SteerSensitivityInputModifier, HandlebarInputModifier) {
    FIELD(sensitivityVariable);
    FIELD(sensitivityChangedEvent);
    FIELD(steerFactorRange);
}

void SteerSensitivityInputModifier::OnEnable() {
    settings = PlayerDataSystem::GetContainer<SettingsData>();
    GameEvent::Register(sensitivityChangedEvent, this, &SteerSensitivityInputModifier::ReadSensitivity);
    ReadSensitivity();
}

void SteerSensitivityInputModifier::OnDisable() {
    // The modifier may still run after this, with the sensitivity it read last.
    GameEvent::Unregister(sensitivityChangedEvent, this, &SteerSensitivityInputModifier::ReadSensitivity);
}

void SteerSensitivityInputModifier::ReadSensitivity() {
    sensitivity = settings ? settings->GetValue(sensitivityVariable) : sensitivityVariable->DefaultValue;
}

void SteerSensitivityInputModifier::ModifyInput(float /*deltaTime*/, VehicleInput& input) {
    // With a range of 0.5 to 1.5, a sensitivity of 0.5 gives a factor of 1. At a sensitivity of 1
    // the factor is 1.5, and a steer of 0.8 becomes 1.2, which is clamped to 1.
    const float factor = Math::Lerp(steerFactorRange.x, steerFactorRange.y, Math::Clamp01(sensitivity));
    input.Steer(Math::Clamp(factor * input.SteerStrength, -1.0f, 1.0f));
}

} // namespace Orvo::VKZ
