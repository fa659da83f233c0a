// Draws a mesh at its object's pose.
#pragma once

#include "platform/graphics/Renderer.h"

namespace Platform {

class MeshRenderer : public Renderer {
public:
    const Platform::Mesh* Geometry(const Vec3&) override { return Mesh.Get(); }

    Asset<Platform::Mesh> Mesh;
};

} // namespace Platform
