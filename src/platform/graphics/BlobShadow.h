// A soft dark patch on the ground that stands in for an object's shadow, and is fainter beside a real one.
// It follows the object's heading and pitch but not its lean. Without a material it uses "materials/blob-shadow".
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class BlobShadow final : public Renderer {
public:
    BlobShadow() { CastShadows = ShadowCastingMode::Off; }

    const Mesh* Geometry(const Vec3&) override { return m_quad.Get(); }
    Mat4 Placement() const override;

    Vec3 Anchor;           ///< The local point that touches the ground.
    Vec2 Size{1.2f, 2.8f}; ///< Width and length in metres.
    float Height = 0.6f;   ///< Of the object's bulk above the anchor: a lean moves the patch to beneath it.

private:
    std::string_view DefaultMaterial() const override { return "materials/blob-shadow"; }

    Asset<Mesh> m_quad = Mesh::Quad();
};

} // namespace Platform
