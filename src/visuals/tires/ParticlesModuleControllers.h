// Components that set a module of some particle systems from a value provider: how many particles they emit, and
// how big the disc is that they come from.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ParticleSystem.h"
#include "visuals/tires/WheelValueProviders.h"

namespace Orvo::Velmora {

class ParticlesModuleController : public Component {
public:
    std::vector<Ref<ParticleSystem>> ParticleSystems;
};

/// Each frame: the emission rate's multiplier goes from 0 to MaxRateOverTimeMultiplier with the provider's value.
class ParticlesEmissionModuleController final : public ParticlesModuleController {
public:
    void OnFrame() override;

    Ref<BaseFloatValueProvider> RateOverTimeMultiplierProvider;
    float MaxRateOverTimeMultiplier = 10.0f;
};

/// When enabled: the systems' emitting disc takes the provider's value as its radius, and sits that high.
class WheelParticlesShapeModuleController final : public ParticlesModuleController {
public:
    void OnEnable() override;

    Ref<BaseFloatValueProvider> WheelRadiusProvider;
};

} // namespace Orvo::Velmora
