// The root of a tyre effect's template: it sits at the wheel's contact with the ground and hands the wheel's state to
// the value providers below it, which drive the particle modules. Enabling it starts the effect; disabling it lets
// the particles that are out live their lives.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ParticleSystem.h"
#include "visuals/tires/ParticlesCuller.h"
#include "visuals/tires/ParticlesModuleControllers.h"

namespace Orvo::Velmora::Gfx {

class WheelParticlesController : public Component {
public:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    /// Keeps the state, and gives each value provider a copy.
    void SetWheelState(const Velmora::WheelState& inWheelState);
    void SetParticleSystemEnabled(ParticleSystem& inParticleSystem, bool inEnabled);
    void SetParticleModulesControllersEnabled(bool inEnabled);
    void SetWheelValueProvidersEnabled(bool inEnabled);
    /// On the ground: the root system goes under the wheel, at the height of the contact.
    void UpdatePosition();

    Ref<ParticleSystem> RootParticleSystem;
    std::vector<Ref<ParticleSystem>> AdditionalParticleSystems;
    Ref<ParticlesCuller> Culler;
    Velmora::WheelState WheelState;

private:
    struct Provider {
        Ref<Component> Owner;
        IWheelValueProvider* Interface = nullptr; ///< Of Owner, while it lives.
    };
    std::vector<Provider> WheelValueProviders;
    std::vector<Ref<ParticlesModuleController>> ParticleModulesControllers;
};

} // namespace Orvo::Velmora::Gfx
