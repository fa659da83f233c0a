// A collider as the physics world holds it: its geometry, placed in world space.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/geometry/ConvexShape.h"
#include "platform/physics/geometry/TriangleTree.h"
#include "platform/physics/world/Neighbourhood.h"
#include "platform/scene/Recycled.h"

struct btDbvtNode;

namespace Platform {

struct Solid {
    explicit Solid(Collider& owner) : Owner(owner) {}

    /// Of recycled memory: the solids of a figure come and go with each of its falls.
    static void* operator new(size_t size) { return Recycled::Take(size); }
    static void operator delete(void* memory, size_t size) noexcept { Recycled::Give(memory, size); }

    /// Of a convex solid.
    PlacedShape Placed() const { return {Convex->Native(), Place}; }
    bool AnswersCasts(LayerMask layers) const { return !IsTrigger && layers.Contains(Layer); }
    std::optional<SurfaceHit> Raycast(const Ray& ray, float length) const;
    RayHit Report(const SurfaceHit& hit) const;

    Collider& Owner;
    uint32_t Id = 0; ///< Never given out twice.
    int Layer = 0;
    bool IsTrigger = false;
    Aabb Box;

    // One of the two.
    std::optional<ConvexShape> Convex;
    std::optional<TriangleTree> Triangles;
    Pose InObject; ///< The convex shape's pose relative to the collider's object.
    Pose Place;    ///< The same in the world.

    // Of a static solid.
    btDbvtNode* Leaf = nullptr;
    uint32_t TransformVersion = 0;

    // Of a moving solid.
    RigidBody* Body = nullptr;
    Pose InBody;
    Vec3 StepStart;                ///< Where it was before the latest step.
    Neighbourhood* Near = nullptr; ///< The owner's.
};

} // namespace Platform
