// The physics world as the game sees it: stepping, gravity and casts.
// Casts see the colliders as they are now, with or without a step in between, and never hit triggers.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/reflect/Ref.h"
#include "platform/scene/Layers.h"

#include <optional>
#include <span>

namespace Platform {

class Collider;
class RigidBody;

struct RayHit {
    Vec3 Point;
    Vec3 Normal; ///< Of the side that was hit.
    float Distance = 0.0f;
    Ref<Platform::Collider> Collider;
    Ref<RigidBody> Body; ///< None for a static collider.
};

namespace Physics {

Vec3 Gravity();

/// While this is off, fixed steps still run but move no body, and the forces of each are dropped at the next.
bool IsAutoSimulating();
void SetAutoSimulation(bool automatic);
void Simulate(float seconds);

bool LayersCollide(int a, int b);

/// The nearest hit. A ray that starts inside a convex collider does not hit that one.
std::optional<RayHit> Raycast(const Ray& ray, float length = Math::Infinity, LayerMask layers = LayerMask::All());
/// Against one enabled collider alone.
std::optional<RayHit> Raycast(const Collider& collider, const Ray& ray, float length = Math::Infinity);

/// Moves a box from the ray's origin along the ray. Fills `hits` with one for each collider met, nearest first, and
/// returns how many. On a flat face the point lies on the ray. A collider that it starts in is hit at distance 0.
int BoxCast(const Ray& path, Vec3 halfExtents, Quat rotation, float length, LayerMask layers, std::span<RayHit> hits);

/// Fills `found` with the colliders that reach into the sphere, as far as there is room, and returns how many.
int OverlapSphere(Vec3 center, float radius, LayerMask layers, std::span<Ref<Collider>> found);

} // namespace Physics
} // namespace Platform
