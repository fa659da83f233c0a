/*
 * Copies a provider's value into particle modules: every frame for the emission rate, on enabling
 * for the emitting shape. A provider that is not set counts as 0.
 */
#include "visuals/tires/ParticlesModuleControllers.h"

namespace Orvo::Velmora {

REFLECT(ParticlesModuleController, Component) {
    FIELD(ParticleSystems);
}
REFLECT(ParticlesEmissionModuleController, ParticlesModuleController) {
    FIELD(RateOverTimeMultiplierProvider);
    FIELD(MaxRateOverTimeMultiplier);
}
REFLECT(WheelParticlesShapeModuleController, ParticlesModuleController) {
    FIELD(WheelRadiusProvider);
}

void ParticlesEmissionModuleController::OnFrame() {
    const float value = RateOverTimeMultiplierProvider ? RateOverTimeMultiplierProvider->GetValue() : 0.0f;
    // With a maximum of 10, a value of 0.25 gives 2.5, and 1.7 is clamped and gives 10.
    const float multiplier = Math::Lerp(0.0f, MaxRateOverTimeMultiplier, Math::Clamp01(value));
    for (const Ref<ParticleSystem>& system : ParticleSystems)
        system->Emission.RateOverTimeMultiplier = multiplier;
}

void WheelParticlesShapeModuleController::OnEnable() {
    // Read only here, so the provider must have its wheel state before this component is enabled;
    // a later radius waits for the next enabling.
    const float radius = WheelRadiusProvider ? WheelRadiusProvider->GetValue() : 0.0f;
    for (const Ref<ParticleSystem>& system : ParticleSystems) {
        system->Shape.Radius = radius;
        system->Shape.Position.y = radius;
    }
}

} // namespace Orvo::Velmora
