// The pose of a scene object. Left-handed: x right, y up, z forward; metres and degrees.
// The local pose is what is stored. The world pose is worked out when first asked for after a change.
#pragma once

#include "platform/math/Math.h"
#include "platform/scene/ComponentQueries.h"

namespace Platform {

class Transform final : public Object, public ComponentQueries<Transform> {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;

    SceneObject& Owner() const { return m_owner; }
    Ref<Transform> Parent() const { return m_parent; }

    const Vec3& LocalPosition() const { return m_localPosition; }
    const Quat& LocalRotation() const { return m_localRotation; }
    const Vec3& LocalScale() const { return m_localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalPose(const Vec3& position, const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 Position() const { return World().Position; }
    Quat Rotation() const { return World().Rotation; }
    /// The product of the scales down the chain; a turned child of an unevenly scaled parent is not skewed.
    Vec3 Scale() const { return World().Scale; }
    Vec3 EulerAngles() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPose(const Vec3& position, const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees);
    void LookAt(const Vec3& target, const Vec3& up = {0.0f, 1.0f, 0.0f});
    /// Turns about the object's own axes.
    void Rotate(const Quat& rotation) { SetLocalRotation(m_localRotation * rotation); }
    void RotateAround(const Vec3& worldPoint, const Vec3& worldAxis, float degrees);

    Vec3 Right() const { return Rotation() * Vec3(1.0f, 0.0f, 0.0f); }
    Vec3 Up() const { return Rotation() * Vec3(0.0f, 1.0f, 0.0f); }
    Vec3 Forward() const { return Rotation() * Vec3(0.0f, 0.0f, 1.0f); }

    // Local to world and back. A direction ignores the scale; a vector ignores the position.
    Vec3 TransformPoint(const Vec3& point) const { return Position() + TransformVector(point); }
    Vec3 TransformVector(const Vec3& vector) const { return Rotation() * (Scale() * vector); }
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformPoint(const Vec3& point) const { return InverseTransformVector(point - Position()); }
    Vec3 InverseTransformVector(const Vec3& vector) const;
    Vec3 InverseTransformDirection(const Vec3& direction) const { return glm::conjugate(Rotation()) * direction; }
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;

    /// From the world into the object's axes as the pose stands now, for many points in a row: the values of
    /// InverseTransformPoint, without asking for the pose again each time.
    class Inverse {
    public:
        Vec3 Point(const Vec3& point) const {
            const Vec3 direction = m_back * (point - m_position);
            return m_scaled ? direction * m_reciprocal : direction;
        }

    private:
        friend class Transform;
        Vec3 m_position;
        Quat m_back;
        Vec3 m_reciprocal;
        bool m_scaled = false;
    };
    Inverse Inverted() const;

    /// Differs from its earlier values whenever the world pose may have changed, also through a parent.
    uint32_t Version() const { return World().Version; }
    /// Lets the keeper of many still things look at their versions only after WatchedChangeCount has changed.
    void Watch() { m_watched = true; }
    static uint32_t WatchedChangeCount() { return s_watchedChanges; }

private:
    friend class SceneObject;

    struct WorldPose {
        Vec3 Position;
        Quat Rotation;
        Vec3 Scale{1.0f};
        uint32_t Version = 0;
    };

    const WorldPose& World() const {
        if (m_stale)
            Resolve();
        return m_world;
    }
    void Resolve() const;
    void Invalidate();

    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale{1.0f};
    mutable WorldPose m_world;
    mutable bool m_stale = true; ///< When set, it is set on every descendant too.
    bool m_watched = false;

    static inline uint32_t s_watchedChanges = 0;
};

} // namespace Platform
