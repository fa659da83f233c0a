// Tells the shaders, every frame, how dark shadows are and where they fade out.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "platform/graphics/ShaderValues.h"

namespace Orvo::Velmora {

class RenderSystem final : public BaseSystem<RenderSystem> {
public:
    static inline const ShaderId UberShadowsData{"Uber_ShadowsData"};

    /// Puts the edges in order, within 0..1.
    void OnLoaded() override;
    void OnFrame() override { SetShadowsData(); }

    void SetShadowsData() const;

    float MinShadowAttenuation = 0.1f; ///< The share of sunlight that is left in a shadow.
    Vec2 ShadowFadeEdges{0.3f, 0.5f};  ///< From the centre of the shadow map, whose edge is at 0.5.
};

} // namespace Orvo::Velmora
