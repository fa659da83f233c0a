/*
 * Gathers the contact points of a step into patches, one for each pair of colliders, that last
 * from step to step. Find first clears the solids from every patch, then tests each moving solid
 * against the statics near it and the moving solids after it in the list. Each point found goes
 * through AddPoint to PatchOf, which claims the pair's patch by setting its solids again. Patches
 * left unclaimed are erased at the end, along with their old points.
 */
#include "platform/physics/world/ContactFinder.h"

#include "platform/physics/RigidBody.h"
#include "platform/physics/world/ConstraintSolver.h"

namespace Platform {

namespace {

constexpr size_t UsualPatchLimit = 256;
constexpr float ContactReach = 0.02f; ///< Colliders this close count as touching.
/// A corner deeper than this behind a triangle may belong to a shape that only reaches past its edge.
constexpr float TrustedDepth = 0.1f;

float FrictionOf(const Solid& solid) {
    return solid.Owner.Material ? solid.Owner.Material->Friction : PhysicMaterial::DefaultFriction;
}

float BouncinessOf(const Solid& solid) {
    return solid.Owner.Material ? solid.Owner.Material->Bounciness : 0.0f;
}

bool CanCollide(const Solid& a, const Solid& b, const LayerMatrix& layers) {
    return !a.IsTrigger && !b.IsTrigger && layers.Meet(a.Layer, b.Layer);
}

} // namespace

ContactFinder::ContactFinder() {
    m_patches.reserve(UsualPatchLimit);
}

std::span<ContactPatch> ContactFinder::Find(const SolidIndex& index, const LayerMatrix& layers,
                                            const ConstraintSolver& solver, float seconds) {
    for (ContactPatch& patch : m_patches)
        patch.First = patch.Second = nullptr;

    const std::span<Solid* const> moving = index.Moving();
    for (size_t i = 0; i < moving.size(); ++i) {
        Solid& first = *moving[i];
        if (!first.Body->IsKinematic)
            FindWithStatics(index, layers, first, seconds);

        const Aabb reach = first.Box.Padded(ContactReach);
        // Starting after the first solid meets each pair once: three solids give 0-1, 0-2 and 1-2.
        for (const Solid* second : moving.subspan(i + 1))
            if (reach.Overlaps(second->Box) && first.Body != second->Body && CanCollide(first, *second, layers) &&
                !(first.Body->IsKinematic && second->Body->IsKinematic) &&
                !solver.AreJoined(*first.Body, *second->Body))
                FindBetweenConvex(first, *second);
    }

    std::erase_if(m_patches, [](const ContactPatch& patch) { return !patch.First; });
    return m_patches;
}

void ContactFinder::FindWithStatics(const SolidIndex& index, const LayerMatrix& layers, Solid& moving, float seconds) {
    // The box is stretched along the step's motion so that FindWithTriangle also gets the faces
    // ahead. At speed 30 and a step of 0.02, it reaches 0.6 further.
    const Aabb reach = moving.Box.Swept(moving.Body->Velocity() * seconds).Padded(ContactReach);
    moving.Near->ForEachIn(index, reach, [&](const Neighbourhood::Piece& piece) {
        if (!CanCollide(moving, *piece.Owner, layers))
            return;
        if (piece.Face)
            FindWithTriangle(moving, *piece.Owner, *piece.Face, seconds);
        else
            FindBetweenConvex(moving, *piece.Owner);
    });
}

void ContactFinder::FindBetweenConvex(const Solid& first, const Solid& second) {
    // This adds one point at most in a step; a patch gains more by keeping those of earlier steps.
    if (const auto separation = first.Placed().SeparationFrom(second.Placed(), ContactReach))
        AddPoint(first, second, *separation);
}

// A triangle only ever pushes along its own normal. Pushing away from an edge would trip a sliding body on each seam.
void ContactFinder::FindWithTriangle(const Solid& moving, const Solid& mesh, const Triangle& face, float seconds) {
    const PlacedShape shape = moving.Placed();
    // The normal points to the side on which the box's centre lies, so a body that has sunk in is
    // pushed back out as long as its centre has not crossed the plane.
    const Vec3 normal = face.NormalAgainst(face.A - moving.Box.Center());
    const Vec3 corner = shape.Support(-normal);
    // Negative once the corner is behind the plane. At -0.05, the point below is moved 0.05 along
    // the normal, onto the plane.
    const float height = Math::Dot(corner - face.A, normal);
    const Separation atCorner{corner - normal * height, normal, height};

    if (height > ContactReach) {
        // A mesh has no thickness, so a corner that would pass through it in this step is caught ahead of time.
        const float share = face.Intersect(corner, moving.Body->VelocityAt(corner) * seconds);
        if (share >= 0.0f && share <= 1.0f)
            AddPoint(moving, mesh, atCorner);
    } else if (height > -TrustedDepth && face.Intersect(corner, normal) != Math::Infinity) {
        AddPoint(moving, mesh, atCorner);
    } else if (const auto atEdge = shape.SeparationFrom(face, ContactReach)) {
        // The corner lies beside the face or too deep to trust, so the closest point is used, but
        // still with the face's normal.
        AddPoint(moving, mesh, {atEdge->Point, normal, atEdge->Distance});
    }
}

void ContactFinder::AddPoint(const Solid& first, const Solid& second, const Separation& separation) {
    // The normal runs from the second to the first, so an overlap, with its negative distance,
    // puts this point inside the second shape.
    const Vec3 onFirst = separation.Point + separation.Normal * separation.Distance;
    btManifoldPoint point(ToBullet(first.Place.ToLocal(onFirst)), ToBullet(second.Place.ToLocal(separation.Point)),
                          ToBullet(separation.Normal), separation.Distance);
    point.m_positionWorldOnA = ToBullet(onFirst);
    point.m_positionWorldOnB = ToBullet(separation.Point);
    point.m_combinedFriction = 0.5f * (FrictionOf(first) + FrictionOf(second));
    point.m_combinedRestitution = 0.5f * (BouncinessOf(first) + BouncinessOf(second));

    btPersistentManifold& points = PatchOf(first, second).Points;
    // A new point close to a kept one replaces it, and Bullet carries over the impulses already
    // found there, which gives the solver a better start. Otherwise it is added as predictive, so
    // Bullet accepts it even beyond the manifold's threshold.
    if (const int known = points.getCacheEntry(point); known >= 0)
        points.replaceContactPoint(point, known);
    else
        points.addManifoldPoint(point, true);
}

// The ids are compared in this order. The reference holds only until another patch is inserted,
// which may move them all.
ContactPatch& ContactFinder::PatchOf(const Solid& first, const Solid& second) {
    auto patch = std::ranges::find_if(m_patches, [&](const ContactPatch& candidate) {
        return candidate.FirstId == first.Id && candidate.SecondId == second.Id;
    });
    if (patch == m_patches.end())
        patch = m_patches.insert(patch, {first.Id, second.Id, nullptr, nullptr,
                                         btPersistentManifold(nullptr, nullptr, 0, ContactReach, BT_LARGE_FLOAT)});
    // Only the first claim in a step refreshes the kept points, dropping those that have come
    // apart. This has to happen before AddPoint compares a new point with them.
    if (!patch->First) {
        patch->First = &first;
        patch->Second = &second;
        patch->Points.refreshContactPoints(ToBullet(first.Place), ToBullet(second.Place));
    }
    return *patch;
}

} // namespace Platform
