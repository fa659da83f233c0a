// The shapes that bodies collide with and that casts hit.
//
// A collider belongs to the nearest RigidBody on its object or above it, and moves with that. Without one it is static:
// it costs nothing in a step, and is placed anew only when its object moves. Its layer is its object's.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/world/Neighbourhood.h"
#include "platform/scene/Component.h"

namespace Platform {

class Mesh;
class RigidBody;
struct Solid;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// None for a static collider.
    Ref<RigidBody> AttachedBody() const;
    /// In its object's own space, before scaling.
    virtual Bounds LocalBounds() const = 0;
    /// Also answers in a template.
    Bounds WorldBounds() const;

    /// Takes over a change of the shape's fields or of IsTrigger, or a move to another body.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

    Asset<PhysicMaterial> Material;
    bool IsTrigger = false; ///< Stops nothing and is hit by no cast; tells its object's TriggerListeners.

private:
    friend class SolidIndex;

    /// Gives the solid its geometry, at the object's present scale.
    virtual void Shape(Solid& solid) const = 0;

    std::unique_ptr<Solid> m_solid; ///< While it is in the world.
    /// Of its solid when that moves. It stays from then on, or from when the collider was prepared to move, so that
    /// the collider moves again without allocating.
    std::optional<Neighbourhood> m_near;
    bool m_preparedToMove = false;
};

class BoxCollider final : public Collider {
public:
    Bounds LocalBounds() const override { return {Center, Size}; }

    Vec3 Center;
    Vec3 Size{1.0f};

private:
    void Shape(Solid& solid) const override;
};

class SphereCollider final : public Collider {
public:
    Bounds LocalBounds() const override { return {Center, Vec3(2.0f * Radius)}; }

    Vec3 Center;
    float Radius = 0.5f;

private:
    void Shape(Solid& solid) const override;
};

class CapsuleCollider final : public Collider {
public:
    Bounds LocalBounds() const override;

    Vec3 Center;
    Vec3 Axis = Math::Up; ///< Along its length, in any direction.
    float Radius = 0.5f;
    float Height = 2.0f; ///< Both caps included.

private:
    void Shape(Solid& solid) const override;
};

/// A surface of triangles, solid from both sides, which must be static; or a convex hull, which may also move or
/// trigger. Bodies slide over the seams between triangles without catching.
class MeshCollider final : public Collider {
public:
    Bounds LocalBounds() const override;

    Asset<Platform::Mesh> Mesh;
    bool Convex = false;      ///< The hull around the mesh's vertices.
    std::vector<Vec3> Points; ///< A hull written out, in place of a mesh.

private:
    void Shape(Solid& solid) const override;
    std::vector<Vec3> Corners() const;
};

} // namespace Platform
