// A soft dark patch on the ground that stands in for an object's shadow while the pipeline draws no shadow map.
// It follows the object's heading and pitch but not its lean. Without a material it uses "materials/blob-shadow".
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class BlobShadow final : public Renderer {
public:
    BlobShadow() { CastShadows = ShadowCastingMode::Off; }

    const Mesh* Geometry(const Vec3& eye) override;
    Mat4 Placement() const override;

    Vec3 Anchor;           ///< The local point that touches the ground.
    Vec2 Size{1.2f, 2.8f}; ///< Width and length in metres.
    float Height = 0.6f;   ///< Of the object's bulk above the anchor: a lean moves the patch to beneath it.
};

} // namespace Platform
