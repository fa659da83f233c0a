/*
 * Turns the fields of each collider type into the geometry of a solid, and keeps that solid in
 * step with the world's index. Enabling adds the collider, disabling removes it, and m_solid tells
 * whether it is in there. Box, sphere, capsule and hull give a convex shape at the object's scale
 * with its offset in InObject, while a mesh that is not convex gives triangles already in world
 * space.
 */
#include "platform/physics/Collider.h"

#include "platform/graphics/Mesh.h"
#include "platform/physics/world/PhysicsWorld.h"

namespace Platform {

REFLECT(PhysicMaterial, DataAsset) {
    FIELD(Friction);
    FIELD(Bounciness);
}

REFLECT(Collider, Component) {
    FIELD(Material);
    FIELD(IsTrigger);
}

REFLECT(BoxCollider, Collider) {
    FIELD(Center);
    FIELD(Size);
}

REFLECT(SphereCollider, Collider) {
    FIELD(Center);
    FIELD(Radius);
}

REFLECT(CapsuleCollider, Collider) {
    FIELD(Center);
    FIELD(Axis);
    FIELD(Radius);
    FIELD(Height);
}

REFLECT(MeshCollider, Collider) {
    FIELD(Mesh);
    FIELD(Convex);
    FIELD(Points);
}

namespace {

constexpr size_t MinHullPoints = 4;

/// Round shapes stay round.
float LargestScale(const Transform& transform) {
    // Scale (1, -3, 2) gives 3: a mirrored axis counts by its size, so a radius never turns
    // negative.
    const Vec3 scale = glm::abs(transform.Scale());
    return std::max({scale.x, scale.y, scale.z});
}

std::vector<Triangle> TrianglesOf(const MeshData& mesh, const Transform& transform) {
    const Mat4 toWorld = transform.LocalToWorld();
    const auto corner = [&](size_t i) {
        return Math::TransformPoint(toWorld, mesh.Vertices.at(mesh.Indices[i]).Position);
    };
    std::vector<Triangle> triangles;
    triangles.reserve(mesh.Indices.size() / 3);
    // One or two indices left over at the end form no face and are skipped.
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        triangles.push_back({corner(i), corner(i + 1), corner(i + 2)});
    return triangles;
}

} // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

Ref<RigidBody> Collider::AttachedBody() const {
    // The solid already knows its body; outside the world the parents are searched instead.
    return m_solid ? Ref<RigidBody>(m_solid->Body) : GetComponentInParent<RigidBody>(true);
}

Bounds Collider::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void Collider::Rebuild() {
    SolidIndex& solids = PhysicsWorld::Get().Solids();
    // The solid has to go first, since its geometry was made from the old fields.
    solids.Remove(*this);
    solids.Add(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Solids().Add(*this);
}

void Collider::OnDisable() {
    if (m_solid)
        PhysicsWorld::Get().Solids().Remove(*this);
}

void Collider::OnLayerChanged() {
    if (m_solid)
        PhysicsWorld::Get().Solids().ChangeLayer(*this);
}

void BoxCollider::Shape(Solid& solid) const {
    const Vec3 scale = GetTransform().Scale();
    // Half extents must not be negative, so Size 2 at scale -3 gives 3; the centre below keeps the
    // sign and moves to the mirrored side.
    solid.Convex = ConvexShape::Box(0.5f * glm::abs(Size * scale));
    solid.InObject = {Center * scale};
}

void SphereCollider::Shape(Solid& solid) const {
    solid.Convex = ConvexShape::Sphere(Radius * LargestScale(GetTransform()));
    solid.InObject = {Center * GetTransform().Scale()};
}

Bounds CapsuleCollider::LocalBounds() const {
    // Radius 0.5 and Height 2 along y give 1 + 1 = 2 in y and 1 in x and z. A Height below two
    // radii leaves a sphere.
    return {Center, glm::abs(Math::Normalized(Axis)) * std::max(Height - 2.0f * Radius, 0.0f) + 2.0f * Radius};
}

void CapsuleCollider::Shape(Solid& solid) const {
    const float scale = LargestScale(GetTransform());
    solid.Convex = ConvexShape::Capsule(Radius * scale, Height * scale);
    solid.InObject = {Center * GetTransform().Scale(), Math::FromToRotation(Math::Up, Axis)};
}

std::vector<Vec3> MeshCollider::Corners() const {
    std::vector<Vec3> corners = Points;
    if (Points.empty() && Mesh)
        for (const Vertex& vertex : Mesh->Data().Vertices)
            corners.push_back(vertex.Position);
    return corners;
}

// Of the same corners, without a copy of them: a respawn asks for it mid-race.
Bounds MeshCollider::LocalBounds() const {
    Aabb box;
    bool any = false;
    const auto add = [&](const Vec3& corner) {
        box.Add(corner);
        any = true;
    };
    if (!Points.empty())
        std::ranges::for_each(Points, add);
    else if (Mesh)
        for (const Vertex& vertex : Mesh->Data().Vertices)
            add(vertex.Position);
    // Without a corner the box was never filled, so default bounds stand in for it.
    return any ? Bounds::FromMinMax(box.Min, box.Max) : Bounds();
}

void MeshCollider::Shape(Solid& solid) const {
    if (Points.empty() && !Convex) {
        // The transform is baked into the corners, so InObject stays unset.
        solid.Triangles.emplace(TrianglesOf(Mesh->Data(), GetTransform()));
        return;
    }

    std::vector<Vec3> corners = Corners();
    if (corners.size() < MinHullPoints)
        throw std::invalid_argument("a convex hull needs at least four points");
    // The hull is built round its own centre and InObject carries the offset. Corners from 2 to 6
    // at scale 2 become -4 to 4 with offset 8, which is 4 to 12 again.
    const Vec3 center = LocalBounds().Center;
    const Vec3 scale = GetTransform().Scale();
    for (Vec3& corner : corners)
        corner = (corner - center) * scale;
    solid.Convex = ConvexShape::Hull(corners);
    solid.InObject = {center * scale};
}

} // namespace Platform
