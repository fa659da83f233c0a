// Darkens vertices by how much of their sky the rest of the model hides, which gives its hollows depth for free.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshData.h"

namespace Orvo::Bake {

class Occlusion {
public:
    /// The mesh is what casts the shade.
    explicit Occlusion(const MeshData& mesh);

    void Shade(MeshData& mesh) const;

private:
    std::optional<size_t> CellAt(Vec3 point) const;
    float Openness(const Vertex& vertex) const;

    Vec3 m_min;
    glm::ivec3 m_size;
    std::vector<bool> m_solid;
};

} // namespace Orvo::Bake
