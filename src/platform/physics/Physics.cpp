/*
 * Answers the game's questions to the physics world and passes stepping and settings on to it. The
 * searching queries take the index for their layers and give it two tests: a cheap one on bounding
 * boxes, then an exact one on the solid. Convex solids are tested as one shape, others face by
 * face. Results go into the caller's span, so its size limits how many are reported.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/world/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Platform::Physics {

namespace {

constexpr float LongestSweep = 1e5f;
/// How far the surface on a box's path may lie off the plane that it touched, and still count as the same flat face.
constexpr float FlatnessTolerance = 0.05f;

std::optional<SurfaceHit> Sweep(const PlacedShape& shape, const Aabb& reach, Vec3 direction, float length,
                                const Solid& solid) {
    if (solid.Convex)
        return shape.Sweep(direction, length, solid.Placed());

    std::optional<SurfaceHit> nearest;
    solid.Triangles->ForEachIn(reach, [&](const Triangle& face) {
        // Each hit shortens the sweep for the faces that follow, so a farther face cannot replace
        // a nearer one.
        if (const auto hit = shape.Sweep(direction, nearest ? nearest->Distance : length, face))
            nearest = hit;
    });
    return nearest;
}

/// Of all the points that a flat face offers, picks the one on the path.
void CenterOnPath(SurfaceHit& hit, const Ray& path, const Solid& solid) {
    // The ray runs past the sweep's own length, because on a slope the box touches before its
    // centre line gets there.
    const std::optional<SurfaceHit> onPath = solid.Raycast(path, LongestSweep);
    // The offset is measured along the normal: a touch on a kerb 0.2 above the face under the path
    // keeps its own point, one 0.01 off moves onto the path. The distance stays that of the sweep.
    if (onPath && std::abs(Math::Dot(hit.Point - onPath->Point, onPath->Normal)) < FlatnessTolerance) {
        hit.Point = onPath->Point;
        hit.Normal = onPath->Normal;
    }
}

/// Keeps the first `count` hits sorted; when there is no room, the farthest drops out.
void InsertByDistance(std::span<RayHit> hits, size_t& count, const RayHit& hit) {
    // Hits at equal distance stay in the order they were found.
    const auto place = std::ranges::upper_bound(hits.first(count), hit.Distance, {}, &RayHit::Distance);
    const size_t index = static_cast<size_t>(place - hits.begin());
    // Reached when the list is full of hits no farther than this one, or has no room at all.
    if (index == hits.size())
        return;
    count = std::min(count + 1, hits.size());
    // With room for three and hits at 1, 4 and 6, a hit at 5 gets index 2; nothing is left to
    // shift and 6 is overwritten.
    std::shift_right(hits.begin() + index, hits.begin() + count, 1);
    hits[index] = hit;
}

bool Overlaps(const PlacedShape& shape, const Aabb& reach, const Solid& solid) {
    if (solid.Convex)
        return shape.Touches(solid.Placed());

    bool found = false;
    // Once a face touches, the remaining ones are visited but no longer tested.
    solid.Triangles->ForEachIn(reach, [&](const Triangle& face) { found = found || shape.SeparationFrom(face, 0.0f); });
    return found;
}

} // namespace

Vec3 Gravity() {
    return PhysicsWorld::Get().Gravity();
}

bool IsAutoSimulating() {
    return PhysicsWorld::Get().AutoSimulation;
}

void SetAutoSimulation(bool automatic) {
    PhysicsWorld::Get().AutoSimulation = automatic;
}

void Simulate(float seconds) {
    PhysicsWorld::Get().Simulate(seconds);
}

bool LayersCollide(int a, int b) {
    return PhysicsWorld::Get().Matrix().Meet(a, b);
}

std::optional<RayHit> Raycast(const Ray& ray, float length, LayerMask layers) {
    std::optional<RayHit> nearest;
    PhysicsWorld::Get().SolidsOn(layers).Search(
        layers, [&](const Aabb& box) { return box.IsCrossedBy(ray, length); },
        [&](const Solid& solid) {
            if (const auto hit = solid.Raycast(ray, length)) {
                nearest = solid.Report(*hit);
                // The box test reads the same variable, so each hit also narrows which solids are
                // still looked at.
                length = hit->Distance;
            }
        });
    return nearest;
}

std::optional<RayHit> Raycast(const Collider& collider, const Ray& ray, float length) {
    const Solid* solid = PhysicsWorld::Get().SolidsOn(LayerMask::All()).Find(collider);
    const std::optional<SurfaceHit> hit = solid ? solid->Raycast(ray, length) : std::nullopt;
    return hit ? std::optional(solid->Report(*hit)) : std::nullopt;
}

int BoxCast(const Ray& path, Vec3 halfExtents, Quat rotation, float length, LayerMask layers, std::span<RayHit> hits) {
    // An infinite length times a zero component of the direction would be NaN and spoil the reach.
    length = std::min(length, LongestSweep);
    const ConvexShape box = ConvexShape::Box(halfExtents);
    const PlacedShape shape{box.Native(), {path.Origin, rotation}};
    const Aabb reach = PlaceBox(box.LocalBox(), shape.Place).Swept(path.Direction * length);

    size_t count = 0;
    PhysicsWorld::Get().SolidsOn(layers).Search(
        layers, [&](const Aabb& candidate) { return candidate.Overlaps(reach); },
        [&](const Solid& solid) {
            if (auto hit = Sweep(shape, reach, path.Direction, length, solid)) {
                CenterOnPath(*hit, path, solid);
                // The length is not shortened here as in Raycast, since colliders behind the first
                // are wanted too.
                InsertByDistance(hits, count, solid.Report(*hit));
            }
        });
    return static_cast<int>(count);
}

int OverlapSphere(Vec3 center, float radius, LayerMask layers, std::span<Ref<Collider>> found) {
    const btSphereShape sphere(radius);
    const Aabb reach = Aabb::Around(center, Vec3(radius));

    size_t count = 0;
    PhysicsWorld::Get().SolidsOn(layers).Search(
        layers, [&](const Aabb& candidate) { return candidate.Overlaps(reach); },
        [&](const Solid& solid) {
            // When the span is full the exact tests stop, so a count equal to its size may mean
            // that there are more.
            if (count < found.size() && Overlaps({sphere, {center}}, reach, solid))
                found[count++] = solid.Owner;
        });
    return static_cast<int>(count);
}

} // namespace Platform::Physics
