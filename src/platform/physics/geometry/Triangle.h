// A triangle of a collision mesh. It is solid from both sides.
#pragma once

#include "platform/physics/geometry/Aabb.h"

namespace Platform {

struct Triangle {
    Vec3 A;
    Vec3 B;
    Vec3 C;

    Aabb Box() const {
        Aabb box{A, A};
        box.Add(B);
        box.Add(C);
        return box;
    }

    /// The unit normal of the side that something travelling in this direction would meet.
    Vec3 NormalAgainst(Vec3 direction) const {
        const Vec3 normal = glm::normalize(Math::Cross(B - A, C - A));
        return Math::Dot(normal, direction) > 0.0f ? -normal : normal;
    }

    /// How far along the line through the origin the triangle is met, negative behind it; infinity for a miss.
    float Intersect(Vec3 origin, Vec3 direction) const;
};

/// A triangle as seen along one direction. Most of a line's test depends on nothing else, so parallel rays share it.
class TriangleView {
public:
    TriangleView(const Triangle& triangle, Vec3 direction) : m_corner(triangle.A) {
        const Vec3 ab = triangle.B - triangle.A;
        const Vec3 ac = triangle.C - triangle.A;
        const Vec3 normal = Math::Cross(ab, ac);
        const float scale = -1.0f / Math::Dot(normal, direction);
        m_towardsB = Math::Cross(direction, ac) * scale;
        m_towardsC = Math::Cross(ab, direction) * scale;
        m_towardsPlane = normal * scale;
    }

    /// As Triangle::Intersect.
    float Intersect(Vec3 origin) const {
        const Vec3 offset = origin - m_corner;
        const float u = Math::Dot(offset, m_towardsB);
        const float v = Math::Dot(offset, m_towardsC);
        // Seen edge on, u and v are infinite or not numbers, and so fail this test.
        const bool inside = u >= -EdgeTolerance && v >= -EdgeTolerance && u + v <= 1.0f + EdgeTolerance;
        return inside ? Math::Dot(offset, m_towardsPlane) : Math::Infinity;
    }

    /// Four lines' coordinates at once, one line in each lane.
    using Lanes = float __attribute__((vector_size(16)));

    /// As Intersect for each lane's origin, with the same operations in the same order, so to the same bits.
    Lanes Intersect(Lanes x, Lanes y, Lanes z) const {
        using Mask = int __attribute__((vector_size(16)));
        const Lanes offsetX = x - m_corner.x, offsetY = y - m_corner.y, offsetZ = z - m_corner.z;
        const Lanes u = offsetX * m_towardsB.x + offsetY * m_towardsB.y + offsetZ * m_towardsB.z;
        const Lanes v = offsetX * m_towardsC.x + offsetY * m_towardsC.y + offsetZ * m_towardsC.z;
        const Mask inside = (u >= -EdgeTolerance) & (v >= -EdgeTolerance) & (u + v <= 1.0f + EdgeTolerance);
        const Lanes along = offsetX * m_towardsPlane.x + offsetY * m_towardsPlane.y + offsetZ * m_towardsPlane.z;
        const Lanes miss = Lanes{} + Math::Infinity;
        return reinterpret_cast<Lanes>((reinterpret_cast<Mask>(along) & inside) |
                                       (reinterpret_cast<Mask>(miss) & ~inside));
    }

private:
    /// Neighbours overlap by this share of their size, so that nothing slips between them through rounding.
    static constexpr float EdgeTolerance = 1e-4f;

    Vec3 m_corner;
    Vec3 m_towardsB;
    Vec3 m_towardsC;
    Vec3 m_towardsPlane;
};

inline float Triangle::Intersect(Vec3 origin, Vec3 direction) const {
    return TriangleView(*this, direction).Intersect(origin);
}

} // namespace Platform
