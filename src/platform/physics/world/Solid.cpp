/*
 * Casts a ray at a solid's convex shape or its triangles, and reports hits with their owner and
 * body.
 */
#include "platform/physics/world/Solid.h"

#include "platform/physics/RigidBody.h"

namespace Platform {

std::optional<SurfaceHit> Solid::Raycast(const Ray& ray, float length) const {
    if (Convex)
        return Box.IsCrossedBy(ray, length) ? Placed().Raycast(ray, length) : std::nullopt;
    // From here length serves as the distance of the hit.
    if (const Triangle* face = Triangles->Raycast(ray, length))
        return SurfaceHit{ray.PointAt(length), face->NormalAgainst(ray.Direction), length};
    return std::nullopt;
}

RayHit Solid::Report(const SurfaceHit& hit) const {
    return {hit.Point, hit.Normal, hit.Distance, Owner, Body};
}

} // namespace Platform
