// Simple shapes and the tests between them: rectangle, ray, plane, axis-aligned box and view frustum.
#pragma once

#include "platform/math/Math.h"

#include <array>
#include <optional>

namespace Platform {

/// (X, Y) is the corner with the lowest coordinates.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {X, Y}; }
    Vec2 Max() const { return {X + Width, Y + Height}; }
    Vec2 Size() const { return {Width, Height}; }
    Vec2 Center() const { return Min() + 0.5f * Size(); }
    bool IsEmpty() const { return Width <= 0.0f || Height <= 0.0f; }
    /// The far edges are outside, so that neighbours never share a point.
    bool Contains(Vec2 p) const { return p.x >= X && p.x < X + Width && p.y >= Y && p.y < Y + Height; }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
    Rect Intersection(const Rect& other) const {
        const Vec2 min = glm::max(Min(), other.Min());
        return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
    }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Ray() = default;
    Ray(Vec3 origin, Vec3 direction) : Origin(origin), Direction(Math::Normalized(direction)) {}

    Vec3 PointAt(float distance) const { return Origin + Direction * distance; }

    Vec3 Origin;
    Vec3 Direction = Math::Forward; ///< Of unit length.
};

/// The points p with Dot(Normal, p) + Distance = 0.
struct Plane {
    Plane() = default;
    Plane(Vec3 normal, float distance) : Normal(Math::Normalized(normal)), Distance(distance) {}
    Plane(Vec3 normal, Vec3 point) : Normal(Math::Normalized(normal)), Distance(-Math::Dot(Normal, point)) {}
    /// Faces the side from which the corners run clockwise.
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Math::Cross(b - a, c - a), a) {}

    /// Positive on the side that the normal points to.
    float SignedDistance(Vec3 point) const { return Math::Dot(Normal, point) + Distance; }
    Vec3 ClosestPoint(Vec3 point) const { return point - Normal * SignedDistance(point); }
    /// How far along the ray it is met; none when it is parallel or behind.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 Normal = Math::Up;
    float Distance = 0.0f;
};

/// An axis-aligned box.
struct Bounds {
    Bounds() = default;
    Bounds(Vec3 center, Vec3 size) : Center(center), Extents(0.5f * size) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {0.5f * (min + max), max - min}; }

    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
    Vec3 Size() const { return 2.0f * Extents; }

    void Encapsulate(Vec3 point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }
    /// Adds to the size, half on each side.
    void Expand(float amount) { Extents += 0.5f * amount; }

    bool Contains(Vec3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - Center), Extents)); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(other.Center - Center), Extents + other.Extents));
    }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
    float DistanceSquared(Vec3 point) const { return Math::DistanceSquared(point, ClosestPoint(point)); }
    /// How far along the ray it is met; 0 from inside.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The smallest box around this one after a transformation.
    Bounds Transformed(const Mat4& matrix) const;

    bool operator==(const Bounds&) const = default;

    Vec3 Center;
    Vec3 Extents; ///< Half the size.
};

/// What a camera sees. The tests may accept a shape just outside a corner, and never refuse a visible one.
struct Frustum {
    /// From projection * view, with clip depth in -1..1.
    static Frustum FromMatrix(const Mat4& viewProjection);

    bool Contains(Vec3 point) const { return Intersects(point, 0.0f); }
    bool Intersects(Vec3 center, float radius) const;
    bool Intersects(const Bounds& bounds) const;

    std::array<Plane, 6> Planes; ///< Left, right, bottom, top, near, far; all facing inwards.
};

// The written forms; see reflect/MathValues.cpp.
class DataNode;
class ReadContext;
void ReadValue(Rect& value, const DataNode& node, ReadContext& context);
void ReadValue(Bounds& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const Rect& value);
DataNode WriteValue(const Bounds& value);

} // namespace Platform
