// Registers the asphalt's planar reflection with the quality system. The level reaches the reflection by other ways:
// its size follows the player camera's resolution, and the engine level can switch planar reflections off, so a level
// change asks nothing of this controller.
#pragma once

#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class PlanarReflection;

class PlanarReflectionController final : public QualityController {
public:
    void SetQuality(const DBQualitySettings& /*level*/) override {}

    Ref<PlanarReflection> target;
};

} // namespace Orvo::Velmora
