/*
 * Runs one tyre effect as a unit: value providers, particle modules, particle systems and culler
 * go on and off together. OnWake gathers the providers and modules below the root system, and
 * SetWheelState feeds the providers. OnFrame keeps the root system at the height of the wheel's
 * contact with the ground.
 */
#include "visuals/tires/WheelParticlesController.h"

namespace Orvo::Velmora::Gfx {

REFLECT(WheelParticlesController, Component) {
    FIELD(RootParticleSystem);
    FIELD(AdditionalParticleSystems);
    FIELD(Culler);
}

void WheelParticlesController::OnWake() {
    if (!RootParticleSystem)
        return;
    // Providers and modules are looked for where the effect's systems are.
    const SceneObject& root = RootParticleSystem->Owner();
    // IWheelValueProvider is not a Component, so the search goes through all components and casts.
    // The owner is stored beside the raw interface pointer because only its Ref can tell whether
    // that pointer is still good.
    for (const Ref<Component>& component : root.GetComponentsInChildren<Component>())
        if (auto* provider = dynamic_cast<IWheelValueProvider*>(component.Get()))
            WheelValueProviders.push_back({component, provider});
    ParticleModulesControllers = root.GetComponentsInChildren<ParticlesModuleController>();
}

// Does not depend on the component being enabled, which lets the manager give an emitter its wheel
// before switching it on.
void WheelParticlesController::SetWheelState(const Velmora::WheelState& inWheelState) {
    WheelState = inWheelState;
    for (const Provider& provider : WheelValueProviders)
        if (provider.Owner)
            provider.Interface->SetWheelState(WheelState);
}

void WheelParticlesController::OnEnable() {
    // Providers and modules come on before the systems play, so that a module that sets its
    // systems on enabling can do so before particles start.
    SetWheelValueProvidersEnabled(true);
    SetParticleModulesControllersEnabled(true);
    if (RootParticleSystem)
        SetParticleSystemEnabled(*RootParticleSystem, true);
    for (const Ref<ParticleSystem>& system : AdditionalParticleSystems)
        SetParticleSystemEnabled(*system, true);
    if (Culler)
        Culler->SetEnabled(true);
}

void WheelParticlesController::OnDisable() {
    SetWheelValueProvidersEnabled(false);
    SetParticleModulesControllersEnabled(false);
    if (RootParticleSystem)
        SetParticleSystemEnabled(*RootParticleSystem, false);
    for (const Ref<ParticleSystem>& system : AdditionalParticleSystems)
        SetParticleSystemEnabled(*system, false);
    if (Culler)
        Culler->SetEnabled(false);
}

void WheelParticlesController::SetParticleSystemEnabled(ParticleSystem& inParticleSystem, bool inEnabled) {
    if (inEnabled) {
        inParticleSystem.Emission.Enabled = true;
        inParticleSystem.Play();
    } else {
        inParticleSystem.Stop(true, ParticleSystem::StopBehavior::StopEmitting);
        inParticleSystem.Emission.Enabled = false;
    }
}

void WheelParticlesController::SetParticleModulesControllersEnabled(bool inEnabled) {
    for (const Ref<ParticlesModuleController>& controller : ParticleModulesControllers)
        controller->SetEnabled(inEnabled);
}

void WheelParticlesController::SetWheelValueProvidersEnabled(bool inEnabled) {
    for (const Provider& provider : WheelValueProviders)
        if (provider.Owner)
            provider.Owner->SetEnabled(inEnabled);
}

void WheelParticlesController::OnFrame() {
    UpdatePosition();
}

void WheelParticlesController::UpdatePosition() {
    // In the air, or before a state with a transform has come, the effect stays where it last was.
    if (!WheelState.isGrounded || !RootParticleSystem || !WheelState.transform)
        return;
    const Vec3 wheel = WheelState.transform->Position();
    // A wheel centre at (3, 0.4, 7) with a contact height of 0.1 puts the root at (3, 0.1, 7).
    RootParticleSystem->GetTransform().SetPosition({wheel.x, WheelState.collision.point.y, wheel.z});
}

} // namespace Orvo::Velmora::Gfx
