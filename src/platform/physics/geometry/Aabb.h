// An axis-aligned box kept as its two corners, the form in which overlap tests are cheapest.
#pragma once

#include "platform/math/Bounds.h"

#include <algorithm>

namespace Platform {

/// Empty until something is added.
struct Aabb {
    Vec3 Min{Math::Infinity};
    Vec3 Max{-Math::Infinity};

    static Aabb Around(Vec3 center, Vec3 extents) { return {center - extents, center + extents}; }

    void Add(Vec3 point) { Add({point, point}); }
    void Add(const Aabb& other) {
        Min = {std::min(Min.x, other.Min.x), std::min(Min.y, other.Min.y), std::min(Min.z, other.Min.z)};
        Max = {std::max(Max.x, other.Max.x), std::max(Max.y, other.Max.y), std::max(Max.z, other.Max.z)};
    }
    Aabb Padded(float margin) const { return {Min - margin, Max + margin}; }
    /// All that the box covers on its way.
    Aabb Swept(Vec3 motion) const {
        Aabb swept = *this;
        swept.Add({Min + motion, Max + motion});
        return swept;
    }

    Vec3 Center() const { return 0.5f * (Min + Max); }
    Vec3 Size() const { return Max - Min; }

    bool Overlaps(const Aabb& other) const {
        return Min.x <= other.Max.x && Max.x >= other.Min.x && Min.z <= other.Max.z && Max.z >= other.Min.z &&
               Min.y <= other.Max.y && Max.y >= other.Min.y;
    }
    bool Contains(const Aabb& other) const {
        return Min.x <= other.Min.x && Max.x >= other.Max.x && Min.z <= other.Min.z && Max.z >= other.Max.z &&
               Min.y <= other.Min.y && Max.y >= other.Max.y;
    }

    /// Narrows a stretch of a ray, given as two distances, to the part inside the box. False when nothing is left.
    bool Clip(const Ray& ray, float& enter, float& leave) const {
        for (int axis = 0; axis < 3; ++axis) {
            const float toMin = Min[axis] - ray.Origin[axis];
            const float toMax = Max[axis] - ray.Origin[axis];
            const float direction = ray.Direction[axis];
            if (direction == 0.0f) {
                if (toMin > 0.0f || toMax < 0.0f)
                    return false;
                continue;
            }
            enter = std::max(enter, (direction > 0.0f ? toMin : toMax) / direction);
            leave = std::min(leave, (direction > 0.0f ? toMax : toMin) / direction);
        }
        return enter <= leave;
    }
    bool IsCrossedBy(const Ray& ray, float length) const {
        float enter = 0.0f;
        return Clip(ray, enter, length);
    }
};

} // namespace Platform
