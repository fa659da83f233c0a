/*
 * Marks the cells of a grid that the casting mesh's surface passes through, then marches rays from
 * each vertex through that grid and darkens the vertex by how soon they are stopped. The
 * constructor fills the grid and Shade only reads it, so one grid can serve several meshes,
 * provided they lie in the same space as the caster.
 */
#include "bake/models/Occlusion.h"

#include "platform/math/Color.h"

namespace Orvo::Bake {
namespace {

constexpr float CellSize = 0.012f;
constexpr float Clearance = 2.2f * CellSize; ///< Rays start this far out, beyond the surface's own cells.
// With the cell size above, a ray looks 22 * 0.012 = 0.264 units far. Whatever lies beyond casts
// no shade.
constexpr int ReachInCells = 22;
constexpr int RayCount = 48;
constexpr float DeepestShade = 0.42f;
constexpr float GoldenAngle = 2.39996323f;

/// Spread evenly over the disc and lifted onto the dome round +z, which weights them as light from the sky is.
Vec3 Ray(int index) {
    // The half keeps the rays off both the pole and the horizon: the last has a share of 47.5 / 48
    // and still rises by about 0.1.
    const float share = (static_cast<float>(index) + 0.5f) / RayCount;
    const float angle = GoldenAngle * static_cast<float>(index);
    return {Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(share), std::sqrt(1.0f - share)};
}

} // namespace

Occlusion::Occlusion(const MeshData& mesh) {
    const Bounds bounds = mesh.ComputeBounds();
    m_min = bounds.Min();
    // The extra cell holds the points on the upper bound, and gives a flat mesh one layer.
    m_size = glm::ivec3((bounds.Max() - m_min) / CellSize) + 1;
    m_solid.resize(static_cast<size_t>(m_size.x * m_size.y * m_size.z));
    for (size_t index = 0; index < mesh.Indices.size(); index += 3) {
        const Vec3 corner = mesh.Vertices[mesh.Indices[index]].Position;
        const Vec3 first = mesh.Vertices[mesh.Indices[index + 1]].Position - corner;
        const Vec3 second = mesh.Vertices[mesh.Indices[index + 2]].Position - corner;
        // Samples lie at most half a cell apart along both edges, so that the surface leaves no
        // holes for rays: a longest edge of 0.06 takes 10 steps.
        const int steps = Math::CeilToInt(2.0f * std::max(Math::Length(first), Math::Length(second)) / CellSize);
        for (int a = 0; a <= steps; ++a)
            for (int b = 0; a + b <= steps; ++b)
                if (const auto cell = CellAt(corner + glm::mat2x3(first, second) * (Vec2(a, b) / Vec2(steps, steps))))
                    m_solid[*cell] = true;
    }
}

std::optional<size_t> Occlusion::CellAt(Vec3 point) const {
    // Floor, not a bare cast, which would pull a point just below the minimum into cell 0.
    const glm::ivec3 cell(glm::floor((point - m_min) / CellSize));
    if (glm::clamp(cell, glm::ivec3(0), m_size - 1) != cell)
        return std::nullopt;
    return static_cast<size_t>((cell.z * m_size.y + cell.y) * m_size.x + cell.x);
}

float Occlusion::Openness(const Vertex& vertex) const {
    const Quat dome = Math::FromToRotation(Math::Forward, vertex.Normal);
    float open = 0.0f;
    for (int ray = 0; ray < RayCount; ++ray) {
        const Vec3 stride = dome * Ray(ray) * CellSize;
        int steps = 0;
        // A stride is one cell long. A ray stopped after 11 of 22 steps counts as half open; one
        // that leaves the grid meets nothing more and counts in full.
        for (Vec3 point = vertex.Position + vertex.Normal * Clearance; steps < ReachInCells; ++steps, point += stride)
            if (const auto cell = CellAt(point); cell && m_solid[*cell])
                break;
        open += static_cast<float>(steps) / ReachInCells;
    }
    return open / RayCount;
}

void Occlusion::Shade(MeshData& mesh) const {
    for (Vertex& vertex : mesh.Vertices) {
        // A fully hidden vertex keeps 0.42 of its colour, a half open one 0.71. The factor
        // multiplies what is there, so shading a mesh twice darkens it twice.
        const float light = Math::Lerp(DeepestShade, 1.0f, Openness(vertex));
        vertex.Color = glm::packUnorm4x8(glm::unpackUnorm4x8(vertex.Color) * light);
    }
}

} // namespace Orvo::Bake
