/*
 * Answers distance, overlap, sweep and ray questions about convex shapes, with Bullet's
 * closest-point search underneath. SeparationFrom is the core: Touches asks it once about the
 * swept volume, while the sweeps ask it repeatedly through Advance, and so do rays against
 * anything but a box. Excludes and Holds are cheap tests against planes gathered when the shape is
 * built; their true is a proof, with slack for rounding, and their false only means not proven.
 * Distances and support points include the shapes' margins.
 */
#include "platform/physics/geometry/ConvexShape.h"

#include "platform/physics/geometry/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>

namespace Platform {

namespace {

constexpr float HullMargin = 0.005f;
constexpr float SweepTolerance = 5e-4f;
// A sweep that has not arrived after this many advances reports no hit.
constexpr int MaxSweepAdvances = 32;
/// What a side must keep a box out by before it counts as clear: far above the rounding of a closest-point search.
constexpr float ExclusionSlack = 1e-3f;         // metres
constexpr float RelativeExclusionSlack = 1e-5f; // of the distances involved

/// All the space that a shape covers on a straight move, given in the shape's own axes.
class SweptShape final : public btConvexInternalShape {
public:
    // Keeps a reference to the shape, which must outlive this one.
    SweptShape(const btConvexShape& shape, const btVector3& motion) : m_shape(shape), m_motion(motion) {
        // With a custom type, Bullet's non-virtual support calls fall through to the virtual
        // override below.
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        m_collisionMargin = shape.getMargin();
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        const btVector3 point = m_shape.localGetSupportVertexWithoutMarginNonVirtual(direction);
        // The farthest point lies at the end of the move when the direction leans along it,
        // otherwise at the start. For a motion of (2, 0, 0), +x gives the point shifted by 2 and
        // -x the unshifted one.
        return direction.dot(m_motion) > 0.0f ? point + m_motion : point;
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* points,
                                                           int count) const override {
        for (int i = 0; i < count; ++i)
            points[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Swept"; }

private:
    const btConvexShape& m_shape;
    btVector3 m_motion;
};

// Moves the shape forward by as much as is surely free, measures again, and repeats until it
// touches. The direction must be of unit length, or travelled would not be a distance.
template<class Target>
std::optional<SurfaceHit> Advance(const PlacedShape& shape, Vec3 direction, float length, const Target& target) {
    // Nothing of the target lies before the plane through its closest point, so moving up to that plane is safe.
    float travelled = 0.0f;
    for (int advance = 0; advance < MaxSweepAdvances; ++advance) {
        const PlacedShape moved{shape.Shape, {shape.Place.Position + direction * travelled, shape.Place.Rotation}};
        // A target farther off than the rest of the way cannot be reached, so the search may give
        // up on it early.
        const std::optional<Separation> gap = moved.SeparationFrom(target, length - travelled + SweepTolerance);
        if (!gap)
            return std::nullopt;
        // An overlap at the start has a negative distance and so counts as a hit after travelling
        // zero.
        if (gap->Distance <= SweepTolerance)
            return SurfaceHit{gap->Point, gap->Normal, travelled};

        // The normal points from the target to the shape. A move along the plane or away from it
        // never meets the target, and would make the division below meaningless.
        const float closing = -Math::Dot(direction, gap->Normal);
        if (closing <= 0.0f)
            return std::nullopt;
        // A slanted approach has farther to go: a gap of 1 m closing at 0.5 per metre allows 2 m.
        travelled += gap->Distance / closing;
        if (travelled > length)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SurfaceHit> RaycastBox(Vec3 extents, const Pose& place, const Ray& ray, float length) {
    const Ray local(place.ToLocal(ray.Origin), Math::Inverse(place.Rotation) * ray.Direction);
    // Starting from minus infinity lets an origin inside the box show up as a negative entry,
    // which counts as a miss. Starting from zero would hide it.
    float enter = -Math::Infinity;
    if (!Aabb{-extents, extents}.Clip(local, enter, length) || enter < 0.0f)
        return std::nullopt;

    const Vec3 point = local.PointAt(enter);
    const Vec3 depth = extents - glm::abs(point);
    // The face that was hit is the one the point is nearest to. With extents of 1 and the point
    // (1, 0.5, 0), the depths are (0, 0.5, 1), so x wins. On an edge y goes before x, and x before
    // z.
    const int axis = depth.y <= depth.x && depth.y <= depth.z ? 1 : depth.x <= depth.z ? 0 : 2;
    Vec3 normal = Math::Zero;
    normal[axis] = Math::Sign(point[axis]);
    return SurfaceHit{ray.PointAt(enter), place.Rotation * normal, enter};
}

} // namespace

ConvexShape::ConvexShape(std::unique_ptr<btConvexShape> native) : m_native(std::move(native)) {
    const PlacedShape placed{*m_native, {}};
    for (const Vec3& axis : {Math::Right, Math::Up, Math::Forward}) {
        m_localBox.Add(placed.Support(axis));
        m_localBox.Add(placed.Support(-axis));
    }
    // Must follow the loop, since Holds reads the local box.
    m_holdsOrigin = Holds({}, Math::Zero);
}

ConvexShape::ConvexShape(ConvexShape&&) noexcept = default;
ConvexShape& ConvexShape::operator=(ConvexShape&&) noexcept = default;
ConvexShape::~ConvexShape() = default;

ConvexShape ConvexShape::Box(Vec3 extents) {
    return ConvexShape(std::make_unique<btBoxShape>(ToBullet(extents)));
}

ConvexShape ConvexShape::Sphere(float radius) {
    return ConvexShape(std::make_unique<btSphereShape>(radius));
}

ConvexShape ConvexShape::Capsule(float radius, float height) {
    // The height given includes both caps, while Bullet wants only the stretch between their
    // centres: radius 0.5 and height 2 give 1. Too small a height leaves a sphere.
    return ConvexShape(std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f)));
}

ConvexShape ConvexShape::Hull(std::span<const Vec3> points) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& point : points)
        hull->addPoint(ToBullet(point), false);
    hull->optimizeConvexHull();
    hull->setMargin(HullMargin);
    // Brings the box up to date once for all the points, and after the margin is set because the
    // box includes it.
    hull->recalcLocalAabb();

    // Each face's plane is pushed out to the farthest point of the shape along its normal, margin included, so that
    // it holds the whole shape behind it however the faces were rounded or merged.
    btConvexHullComputer faces;
    if (hull->getNumPoints() > 0)
        faces.compute(hull->getUnscaledPoints()->m_floats, sizeof(btVector3), hull->getNumPoints(), 0.0f, 0.0f);
    ConvexShape shape(std::move(hull));
    btVector3 inside(0.0f, 0.0f, 0.0f);
    // The mean of the corners lies within the hull and tells below which way is outwards. Without
    // corners the loop does not run, so nothing is divided by zero.
    for (int i = 0; i < faces.vertices.size(); ++i)
        inside += faces.vertices[i] / static_cast<float>(faces.vertices.size());
    const PlacedShape placed{*shape.m_native, {}};
    shape.m_hasEveryFace = faces.faces.size() > 0;
    for (int i = 0; i < faces.faces.size(); ++i) {
        const btConvexHullComputer::Edge* edge = &faces.edges[faces.faces[i]];
        const btConvexHullComputer::Edge* next = edge->getNextEdgeOfFace();
        const btVector3& a = faces.vertices[edge->getSourceVertex()];
        const btVector3& b = faces.vertices[edge->getTargetVertex()];
        const btVector3& c = faces.vertices[next->getTargetVertex()];
        btVector3 normal = (b - a).cross(c - b);
        // Corners almost in line give no usable normal. Excludes can do without a plane and merely
        // proves less, but Holds would accept points beyond the absent one, hence the flag.
        if (!(normal.length() > Math::TinyLength)) {
            shape.m_hasEveryFace = false;
            continue;
        }
        normal.normalize();
        if (normal.dot(inside - a) > 0.0f)
            normal = -normal;
        const Vec3 side = FromBullet(normal);
        // For a cube reaching 1 m from its centre, the 5 mm margin makes each offset 1.005.
        shape.m_faces.push_back({side, Math::Dot(side, placed.Support(side))});
    }
    // Asked again, because the constructor ran before the faces were known.
    shape.m_holdsOrigin = shape.Holds({}, Math::Zero);
    return shape;
}

bool ConvexShape::Excludes(const Pose& place, const Aabb& box) const {
    // Relative to the shape, and the box's half size seen along each normal: the box lies wholly in front of a plane
    // when its nearest corner does.
    const Vec3 centre = box.Center() - place.Position;
    const Vec3 half = 0.5f * box.Size();
    const float slack = ExclusionSlack + RelativeExclusionSlack * (Math::Length(centre) + Math::Length(half));
    const auto clear = [&](Vec3 localNormal, float offset) {
        const Vec3 normal = place.Rotation * localNormal;
        // The second term is how far the box reaches back towards the plane. For a normal of (0.6,
        // 0.8, 0) and a half size of (1, 1, 1) that is 1.4, so a centre 3 m out leaves the nearest
        // corner at 1.6, clear of an offset of 1.5.
        return Math::Dot(normal, centre) - Math::Dot(glm::abs(normal), half) > offset + slack;
    };
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 normal = Math::Zero;
        normal[axis] = 1.0f;
        // The low side's offset is negated along with its normal: a minimum of -2 is a plane 2 out
        // along the negative axis.
        if (clear(normal, m_localBox.Max[axis]) || clear(-normal, -m_localBox.Min[axis]))
            return true;
    }
    return std::ranges::any_of(m_faces, [&](const Side& face) { return clear(face.Normal, face.Offset); });
}

bool ConvexShape::Holds(const Pose& place, Vec3 point) const {
    // A box's edges and corners are rounded by its margin, and a hull's faces stand out by it.
    const bool isBox = m_native->getShapeType() == BOX_SHAPE_PROXYTYPE;
    // all_of is true of an empty list, so a shape lacking faces has to leave here.
    if (!isBox && !m_hasEveryFace)
        return false;
    const Vec3 local = place.ToLocal(point);
    const float slack = ExclusionSlack + RelativeExclusionSlack * Math::Length(point - place.Position);
    const float within = m_native->getMargin() + slack;
    if (isBox)
        return glm::all(glm::lessThan(local, m_localBox.Max - within)) &&
               glm::all(glm::greaterThan(local, m_localBox.Min + within));
    return std::ranges::all_of(m_faces,
                               [&](const Side& face) { return Math::Dot(face.Normal, local) < face.Offset - within; });
}

Aabb PlaceBox(const Aabb& localBox, const Pose& pose) {
    const Mat3 axes = glm::mat3_cast(pose.Rotation);
    const Vec3 extents = 0.5f * localBox.Size();
    // Each turned axis adds its absolute share to the new half size: (2, 1, 1) turned a quarter
    // about y becomes (1, 1, 2).
    return Aabb::Around(pose.Position + axes * localBox.Center(),
                        glm::abs(axes[0]) * extents.x + glm::abs(axes[1]) * extents.y + glm::abs(axes[2]) * extents.z);
}

Vec3 PlacedShape::Support(Vec3 direction) const {
    const btVector3 local = ToBullet(Math::Inverse(Place.Rotation) * direction);
    return Place.ToWorld(FromBullet(Shape.localGetSupportVertexNonVirtual(local)));
}

std::optional<Separation> PlacedShape::SeparationFrom(const PlacedShape& other, float reach) const {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&Shape, &other.Shape, &simplex, &penetration);

    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ToBullet(Place);
    input.m_transformB = ToBullet(other.Place);
    // The search runs between the shapes without their margins, so its limit is widened by both.
    // The cap keeps an infinite reach finite.
    input.m_maximumDistanceSquared =
        std::min(Math::Square(reach + Shape.getMargin() + other.Shape.getMargin()), BT_LARGE_FLOAT);

    btPointCollector closest;
    detector.getClosestPoints(input, closest, nullptr);
    // The widened limit lets through pairs beyond reach, so the real distance is checked here. It
    // is negative for an overlap.
    if (!closest.m_hasResult || closest.m_distance > reach)
        return std::nullopt;
    return Separation{FromBullet(closest.m_pointInWorld), FromBullet(closest.m_normalOnBInWorld), closest.m_distance};
}

std::optional<Separation> PlacedShape::SeparationFrom(const Triangle& triangle, float reach) const {
    // Relative to this shape, where floats are fine enough however far from the world's origin it is.
    const Vec3 origin = Place.Position;
    btTriangleShape shape(ToBullet(triangle.A - origin), ToBullet(triangle.B - origin), ToBullet(triangle.C - origin));
    shape.setMargin(0.0f);
    return SeparationFrom(PlacedShape{shape, {origin}}, reach);
}

bool PlacedShape::Touches(const PlacedShape& other, Vec3 motion) const {
    // The motion is turned into the shape's own axes, in which SweptShape works. One search then
    // covers the whole move, without telling where along it they meet.
    const SweptShape swept(Shape, ToBullet(Math::Inverse(Place.Rotation) * motion));
    return PlacedShape{swept, Place}.SeparationFrom(other, 0.0f).has_value();
}

std::optional<SurfaceHit> PlacedShape::Sweep(Vec3 direction, float length, const PlacedShape& target) const {
    return Advance(*this, direction, length, target);
}

std::optional<SurfaceHit> PlacedShape::Sweep(Vec3 direction, float length, const Triangle& target) const {
    return Advance(*this, direction, length, target);
}

std::optional<SurfaceHit> PlacedShape::Raycast(const Ray& ray, float length) const {
    if (Shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const Vec3 extents = FromBullet(static_cast<const btBoxShape&>(Shape).getHalfExtentsWithMargin());
        return RaycastBox(extents, Place, ray, length);
    }
    const btSphereShape tip(0.0f);
    const std::optional<SurfaceHit> hit = PlacedShape{tip, {ray.Origin}}.Sweep(ray.Direction, length, *this);
    // A ray that starts inside the shape, or within the sweep's tolerance of it, has travelled
    // zero and counts as a miss, much as an origin inside a box does.
    return hit && hit->Distance > 0.0f ? hit : std::nullopt;
}

} // namespace Platform
