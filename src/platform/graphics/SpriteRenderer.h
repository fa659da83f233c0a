// Draws a tinted picture in its object's xy plane, such as a marker on a map. Without a material it uses
// "materials/sprite".
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() { CastShadows = ShadowCastingMode::Off; }

    const Mesh* Geometry(const Vec3& eye) override;
    Mat4 Placement() const override;

    Asset<Texture> Picture; ///< None gives a plain square.
    Color Tint = Color::White;
    Vec2 Size{1.0f}; ///< Metres.

private:
    std::string_view DefaultMaterial() const override { return "materials/sprite"; }

    Asset<Mesh> m_quad = Mesh::Quad();
};

} // namespace Platform
