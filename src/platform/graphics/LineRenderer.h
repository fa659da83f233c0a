// Draws a ribbon through points, turned to face the camera. Without a material it uses "materials/sprite".
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class LineRenderer final : public Renderer {
public:
    LineRenderer() { CastShadows = ShadowCastingMode::Off; }

    const Mesh* Geometry(const Vec3& eye) override;
    Mat4 Placement() const override { return WorldSpace ? Mat4(1.0f) : Renderer::Placement(); }

    std::vector<Vec3> Points;
    bool WorldSpace = true;
    bool Loop = false;
    float Width = 1.0f; ///< Metres.
    Color Tint = Color::White;
    std::optional<Vec3> Facing; ///< A fixed direction to face in place of the camera: up, for a line on a map.

private:
    std::string_view DefaultMaterial() const override { return "materials/sprite"; }

    Asset<Mesh> m_ribbon = MakeAsset<Mesh>();
};

} // namespace Platform
