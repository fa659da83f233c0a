/*
 * Copies picture and tint into the renderer's values whenever its geometry is asked for, and sizes
 * the quad by matrix.
 */
#include "platform/graphics/SpriteRenderer.h"

namespace Platform {

REFLECT(SpriteRenderer, Renderer) {
    FIELD(Picture);
    FIELD(Tint);
    FIELD(Size);
}

const Mesh* SpriteRenderer::Geometry(const Vec3&) {
    static const ShaderId baseMap{"_BaseMap"}, baseColor{"_BaseColor"};
    Values.SetTexture(baseMap, Picture);
    Values.SetColor(baseColor, Tint);
    return m_quad.Get();
}

Mat4 SpriteRenderer::Placement() const {
    // Size is the rightmost factor, so it stretches the quad before the object's placement
    // applies.
    return Renderer::Placement() * Math::Compose(Math::Zero, Math::Identity, Vec3(Size, 1.0f));
}

} // namespace Platform
