/*
 * Orders the fade edges once on load, then packs them with the attenuation into one global vector.
 */
#include "render/pipeline/RenderSystem.h"

#include "platform/graphics/Graphics.h"

namespace Orvo::Velmora {

REFLECT(RenderSystem, BaseSystem<RenderSystem>) {
    FIELD(MinShadowAttenuation);
    FIELD(ShadowFadeEdges);
}

void RenderSystem::OnLoaded() {
    // Limited first because it bounds x: (0.8, 0.5) becomes (0.5, 0.5).
    ShadowFadeEdges.y = Math::Clamp01(ShadowFadeEdges.y);
    ShadowFadeEdges.x = Math::Clamp(ShadowFadeEdges.x, 0.0f, ShadowFadeEdges.y);
}

void RenderSystem::SetShadowsData() const {
    Graphics::Globals().SetVector(UberShadowsData, {MinShadowAttenuation, ShadowFadeEdges, 0.0f});
}

} // namespace Orvo::Velmora
