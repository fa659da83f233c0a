/*
 * These tests answer visibility and ray questions with few operations per shape. Rays yield a
 * distance from their origin or nothing, and the view frustum is six inward planes taken from a
 * matrix. Each frustum test passes a shape unless it lies wholly behind one plane.
 */
#include "platform/math/Bounds.h"

#include <algorithm>

namespace Platform {

std::optional<float> Plane::Raycast(const Ray& ray) const {
    const float approach = -Math::Dot(Normal, ray.Direction);
    if (approach == 0.0f)
        return std::nullopt;
    // An origin in front and a ray heading towards the plane give two positive numbers. Opposite
    // signs put the meeting point behind the origin.
    const float distance = SignedDistance(ray.Origin) / approach;
    return distance >= 0.0f ? std::optional(distance) : std::nullopt;
}

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = 0.0f;
    float leave = Math::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = Center[axis] - ray.Origin[axis];
        // A ray parallel to these two faces never crosses them, so it must already lie between
        // them. Handling it here also keeps zero out of the divisions below.
        if (ray.Direction[axis] == 0.0f) {
            if (std::abs(offset) > Extents[axis])
                return std::nullopt;
            continue;
        }
        const float middle = offset / ray.Direction[axis];
        const float half = Extents[axis] / std::abs(ray.Direction[axis]);
        // Starting at 0 clips off what lies behind the origin. Crossing spans of 2..5 and 3..7
        // leave 3..5, a hit at 3.
        enter = std::max(enter, middle - half);
        leave = std::min(leave, middle + half);
    }
    return enter <= leave ? std::optional(enter) : std::nullopt;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    Bounds result;
    result.Center = Math::TransformPoint(matrix, Center);
    for (int axis = 0; axis < 3; ++axis)
        result.Extents += glm::abs(Vec3(matrix[axis])) * Extents[axis];
    return result;
}

Frustum Frustum::FromMatrix(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    Frustum frustum;
    for (int i = 0; i < 6; ++i) {
        // Clip space keeps -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the right.
        const Vec4 equation = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        // A far plane at infinity has no normal; left as zero, it refuses nothing.
        const float length = Math::Length(Vec3(equation));
        const Vec4 unit = length > 0.0f ? equation / length : Vec4();
        frustum.Planes[i].Normal = Vec3(unit);
        frustum.Planes[i].Distance = unit.w;
    }
    return frustum;
}

bool Frustum::Intersects(Vec3 center, float radius) const {
    return std::ranges::all_of(Planes, [&](const Plane& plane) { return plane.SignedDistance(center) >= -radius; });
}

bool Frustum::Intersects(const Bounds& bounds) const {
    return std::ranges::all_of(Planes, [&](const Plane& plane) {
        // The right side is the box's reach along the normal: normal (0.6, 0.8, 0) and extents (1,
        // 2, 3) give 2.2.
        return plane.SignedDistance(bounds.Center) >= -Math::Dot(glm::abs(plane.Normal), bounds.Extents);
    });
}

} // namespace Platform
