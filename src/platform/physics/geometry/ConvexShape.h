// A solid convex shape around its own origin, and the questions that can be asked of one placed in the world.
#pragma once

#include "platform/physics/geometry/Pose.h"
#include "platform/physics/geometry/Triangle.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class btConvexShape;

namespace Platform {

/// Where two shapes come closest, or overlap most deeply.
struct Separation {
    Vec3 Point;            ///< On the second shape.
    Vec3 Normal;           ///< From the second shape towards the first.
    float Distance = 0.0f; ///< Negative when they overlap.
};

/// Where a ray or a moving shape first meets a surface.
struct SurfaceHit {
    Vec3 Point;
    Vec3 Normal;
    float Distance = 0.0f;
};

class ConvexShape {
public:
    static ConvexShape Box(Vec3 extents);
    static ConvexShape Sphere(float radius);
    /// Along y. The height includes both caps.
    static ConvexShape Capsule(float radius, float height);
    static ConvexShape Hull(std::span<const Vec3> points);

    ConvexShape(ConvexShape&&) noexcept;
    ConvexShape& operator=(ConvexShape&&) noexcept;
    ~ConvexShape();

    const btConvexShape& Native() const { return *m_native; }
    /// In its own axes.
    const Aabb& LocalBox() const { return m_localBox; }

    /// Whether, placed so, the shape has a side with the whole box in front of it and some room to spare, so that
    /// nothing within the box can touch it. The sides asked are those of its own box and, for a hull, its faces; a
    /// box that no side keeps out may still be clear of the shape.
    bool Excludes(const Pose& place, const Aabb& box) const;
    /// Whether, placed so, the shape holds the point with some room to spare: within a box by more than its margin,
    /// within a hull by more than that behind every face. Neither a sphere nor a capsule holds any.
    bool Holds(const Pose& place, Vec3 point) const;
    /// Whether its own origin lies within it, as Holds finds.
    bool HoldsOrigin() const { return m_holdsOrigin; }

private:
    /// A plane with the whole shape, margin included, behind it: n·x <= Offset in the shape's axes.
    struct Side {
        Vec3 Normal; ///< Of unit length.
        float Offset = 0.0f;
    };

    explicit ConvexShape(std::unique_ptr<btConvexShape> native);

    std::unique_ptr<btConvexShape> m_native;
    Aabb m_localBox;
    std::vector<Side> m_faces; ///< Of a hull.
    bool m_hasEveryFace = false;
    bool m_holdsOrigin = false;
};

/// The smallest axis-aligned box around a turned one.
Aabb PlaceBox(const Aabb& localBox, const Pose& pose);

/// A shape that somebody else owns, at a place.
struct PlacedShape {
    const btConvexShape& Shape;
    Pose Place;

    /// Its farthest point in a direction.
    Vec3 Support(Vec3 direction) const;

    /// None when they are farther apart than `reach`.
    std::optional<Separation> SeparationFrom(const PlacedShape& other, float reach) const;
    std::optional<Separation> SeparationFrom(const Triangle& triangle, float reach) const;

    /// Whether it touches the other anywhere on a straight move that starts here.
    bool Touches(const PlacedShape& other, Vec3 motion = Math::Zero) const;

    /// Moves it along a unit direction for at most `length`. The distance is 0 when it touches from the start.
    std::optional<SurfaceHit> Sweep(Vec3 direction, float length, const PlacedShape& target) const;
    std::optional<SurfaceHit> Sweep(Vec3 direction, float length, const Triangle& target) const;

    /// A ray that starts inside hits nothing.
    std::optional<SurfaceHit> Raycast(const Ray& ray, float length) const;
};

} // namespace Platform
