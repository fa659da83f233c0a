// Shapes for generated models, added to a MeshData in the builder's current colour and placement.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/MeshData.h"
#include "platform/math/Color.h"

#include <span>

namespace Orvo::Bake {

/// Keeps alpha.
constexpr Color Shaded(Color color, float brightness) {
    return Color(color.Rgb() * brightness, color.A);
}

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh, const Mat4& placement = Mat4(1.0f)) : Placement(placement), m_mesh(mesh) {}

    /// Flat faces, seen from where their corners run clockwise. A texture's area starts at the first corner and rises
    /// to the second.
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect textureArea = {0.0f, 0.0f, 1.0f, 1.0f});
    /// Convex.
    void Polygon(std::span<const Vec3> corners);
    void Box(Vec3 min, Vec3 max);
    /// A square bar between two points, open at its ends.
    void Beam(Vec3 from, Vec3 to, float thickness);

    /// A smooth sheet through rows of equally many points. It faces whoever sees the rows follow upwards and each row
    /// run to the right. With `closed`, each row is a ring.
    void Loft(std::span<const std::vector<Vec3>> rows, bool closed);
    /// Turns a profile of (radius, height), given from the bottom up, about the y axis.
    void Lathe(std::span<const Vec2> profile, int sides);

    Color Paint = Color::White;
    Mat4 Placement; ///< Must not mirror.

private:
    uint32_t Add(Vec3 position, Vec3 normal, Vec2 uv);

    MeshData& m_mesh;
};

} // namespace Orvo::Bake
