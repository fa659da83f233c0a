/*
 * Collects triangles into one mesh from simple solids and surfaces. Every vertex goes through Add,
 * which applies the Placement and Paint of that moment, so a change to either affects later shapes
 * alone. The order of a face's corners decides where its normal points.
 */
#include "bake/tools/MeshBuilder.h"

#include <array>

namespace Orvo::Bake {

uint32_t MeshBuilder::Add(Vec3 position, Vec3 normal, Vec2 uv) {
    // The inverse transpose keeps normals at right angles to a surface that Placement stretches
    // unevenly. A face without area has a zero normal, which cannot be normalized and becomes Up.
    normal = glm::transpose(glm::inverse(Mat3(Placement))) * normal;
    normal = Math::LengthSquared(normal) > 0.0f ? glm::normalize(normal) : Math::Up;
    m_mesh.Vertices.push_back({Math::TransformPoint(Placement, position), normal, uv, Paint.Packed()});
    return static_cast<uint32_t>(m_mesh.Vertices.size() - 1);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Polygon(std::array{a, b, c});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect textureArea) {
    // The cross product of the diagonals still works when two neighbouring corners coincide.
    // Corners (0, 0, 0), (0, 1, 0), (1, 1, 0) and (1, 0, 0) give (0, 0, -2).
    const Vec3 normal = Math::Cross(c - a, d - b);
    const Vec2 min = textureArea.Min();
    const Vec2 max = textureArea.Max();
    const uint32_t first = Add(a, normal, min);
    Add(b, normal, {min.x, max.y});
    Add(c, normal, max);
    Add(d, normal, {max.x, min.y});
    m_mesh.Indices.insert(m_mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshBuilder::Polygon(std::span<const Vec3> corners) {
    Vec3 normal;
    // Weighs the fan's triangles by area, so three corners in a straight line add nothing. Five
    // corners make the triangles 0 1 2, 0 2 3 and 0 3 4, which suits convex outlines.
    for (size_t i = 2; i < corners.size(); ++i)
        normal += Math::Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    const auto first = static_cast<uint32_t>(m_mesh.Vertices.size());
    for (const Vec3& corner : corners)
        if (const uint32_t last = Add(corner, normal, {}); last >= first + 2)
            m_mesh.Indices.insert(m_mesh.Indices.end(), {first, last - 1, last});
}

void MeshBuilder::Box(Vec3 min, Vec3 max) {
    const std::array<Vec3, 4> floor{min, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z}};
    const Vec3 rise(0.0f, max.y - min.y, 0.0f);
    for (size_t i = 0; i < floor.size(); ++i) {
        const Vec3 next = floor[(i + 1) % floor.size()];
        Quad(floor[i], floor[i] + rise, next + rise, next);
    }
    // The top and the bottom list the corners in opposite directions, so that one faces up and the
    // other down. The faces point outwards as long as min is below max on each axis.
    Quad(floor[0] + rise, floor[3] + rise, floor[2] + rise, floor[1] + rise);
    Quad(floor[0], floor[1], floor[2], floor[3]);
}

// Four sides around the line, open at both ends. The two points must differ, as their difference
// gives the direction.
void MeshBuilder::Beam(Vec3 from, Vec3 to, float thickness) {
    const Quat along = Math::LookRotation(to - from);
    const Vec3 right = along * Math::Right * (0.5f * thickness);
    const Vec3 up = along * Math::Up * (0.5f * thickness);
    const std::array corners{right + up, right - up, -right - up, up - right};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3 next = corners[(i + 1) % corners.size()];
        Quad(from + corners[i], to + corners[i], to + next, from + next);
    }
}

void MeshBuilder::Loft(std::span<const std::vector<Vec3>> rows, bool closed) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    // A closed surface repeats its first column at the end, so that the texture runs on to 1 there
    // instead of back to 0: four points make five columns, at 0, 0.25, 0.5, 0.75 and 1.
    const int columns = closed ? width + 1 : width;
    const auto at = [&](int row, int column) {
        column = closed ? (column + width) % width : Math::Clamp(column, 0, width - 1);
        return rows[static_cast<size_t>(Math::Clamp(row, 0, height - 1))].at(static_cast<size_t>(column));
    };
    // Where a row shrinks to a tip, one of the two triangles between neighbouring columns has two
    // equal corners and is dropped.
    const auto addFace = [&](uint32_t a, uint32_t b, uint32_t c) {
        const auto place = [&](uint32_t index) { return m_mesh.Vertices[index].Position; };
        if (place(a) != place(b) && place(b) != place(c) && place(c) != place(a))
            m_mesh.Indices.insert(m_mesh.Indices.end(), {a, b, c});
    };

    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Taken over three rows, so that a row that shrinks to a tip still has a direction.
            Vec3 across;
            for (int near = row - 1; near <= row + 1; ++near)
                across += at(near, column + 1) - at(near, column - 1);
            const Vec3 normal = Math::Cross(at(row + 1, column) - at(row - 1, column), across);
            const uint32_t here = Add(at(row, column), normal, Vec2(column, row) / Vec2(columns - 1, height - 1));
            const uint32_t below = here - static_cast<uint32_t>(columns);
            if (row > 0 && column > 0) {
                addFace(below - 1, here - 1, here);
                addFace(below - 1, here, below);
            }
        }
    }
}

// Each point's x is the distance from the y axis and its y the height. A profile that rises gives
// a surface that faces outwards, one that falls faces inwards.
void MeshBuilder::Lathe(std::span<const Vec2> profile, int sides) {
    std::vector<std::vector<Vec3>> rings;
    for (const Vec2& point : profile) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            const float angle = Math::TwoPi * static_cast<float>(side) / static_cast<float>(sides);
            ring.emplace_back(point.x * std::cos(angle), point.y, point.x * std::sin(angle));
        }
    }
    Loft(rings, true);
}

} // namespace Orvo::Bake
