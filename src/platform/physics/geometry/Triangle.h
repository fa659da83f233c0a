// A triangle of a collision mesh. It is solid from both sides.
#pragma once

#include "platform/physics/geometry/Aabb.h"

namespace Platform {

struct Triangle {
    /// Neighbours overlap by this share of their size, so that nothing slips between them through rounding.
    static constexpr float EdgeTolerance = 1e-4f;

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
    float Intersect(Vec3 origin, Vec3 direction) const {
        const Vec3 ab = B - A;
        const Vec3 ac = C - A;
        const Vec3 across = Math::Cross(direction, ac);
        const float determinant = Math::Dot(ab, across);
        if (determinant == 0.0f)
            return Math::Infinity;

        const float scale = 1.0f / determinant;
        const Vec3 offset = origin - A;
        const float u = Math::Dot(offset, across) * scale;
        if (u < -EdgeTolerance || u > 1.0f + EdgeTolerance)
            return Math::Infinity;

        const Vec3 along = Math::Cross(offset, ab);
        const float v = Math::Dot(direction, along) * scale;
        if (v < -EdgeTolerance || u + v > 1.0f + EdgeTolerance)
            return Math::Infinity;
        return Math::Dot(ac, along) * scale;
    }
};

} // namespace Platform
