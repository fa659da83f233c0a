// A body that the physics step moves, made of all the colliders on its object and below it. SI units throughout.
//
// Its position is its object's origin; its velocity and plain forces belong to the centre of mass. Inside fixed steps
// the object's transform holds the simulated pose, and in frames a blend of the last two. Writing the transform
// teleports the body. While the component is disabled, it and its colliders are out of the world and cost nothing.
#pragma once

#include "platform/physics/geometry/Pose.h"
#include "platform/scene/Component.h"

class btRigidBody;

namespace Platform {

struct Solid;

class RigidBody final : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    /// As simulated, never blended.
    Vec3 Position() { return CurrentPose().Position; }
    Quat Rotation() { return CurrentPose().Rotation; }
    Vec3 Right() { return Rotation() * Math::Right; }
    Vec3 Up() { return Rotation() * Math::Up; }
    Vec3 Forward() { return Rotation() * Math::Forward; }
    /// Keeps the velocities.
    void Teleport(Vec3 position, Quat rotation);

    Vec3 Velocity() const { return m_velocity; }
    void SetVelocity(Vec3 velocity);
    /// In world axes, rad/s.
    Vec3 AngularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vec3 angularVelocity);
    Vec3 VelocityAt(Vec3 point) { return m_velocity + Math::Cross(m_angularVelocity, point - WorldCenterOfMass()); }

    /// In the body's axes. It comes from the colliders until it is set. Setting it does not move the object.
    Vec3 CenterOfMass();
    void SetCenterOfMass(Vec3 center);
    Vec3 WorldCenterOfMass();
    /// The diagonal, in the body's axes. It comes from the colliders until it is set.
    Vec3 InertiaTensor();
    void SetInertiaTensor(Vec3 inertia);

    // Forces add up until the next simulated step; impulses act at once. All are in world space.
    void AddForce(Vec3 force) { m_force += force; }
    void AddTorque(Vec3 torque) { m_torque += torque; }
    void AddForceAt(Vec3 force, Vec3 point);
    void AddImpulse(Vec3 impulse);
    void AddImpulseAt(Vec3 impulse, Vec3 point);

    /// A sleeping body stays put and ignores forces until it is given a velocity, teleported or hit.
    bool IsSleeping() const { return m_restSeconds >= SecondsToSleep; }
    void Sleep();
    void WakeUp() { m_restSeconds = 0.0f; }

    void OnLoaded() override;
    void OnWake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    float Mass = 1.0f;
    float LinearDrag = 0.0f;       ///< The rate at which speed decays, per second.
    float AngularDrag = 0.05f;     ///< The same for spin.
    float MaxAngularSpeed = 30.0f; ///< rad/s.
    bool UseGravity = true;
    bool IsKinematic = false; ///< Follows its transform, and nothing pushes it.
    bool FreezeRotation = false;
    bool CanSleep = false; ///< Falls asleep by itself after a while at rest.

private:
    friend class ConstraintSolver;
    friend class PhysicsWorld;
    friend class SolidIndex;

    static constexpr float SecondsToSleep = 1.0f;

    const Pose& CurrentPose() {
        if (GetTransform().Version() != m_transformVersion) [[unlikely]]
            FollowTransform();
        return m_pose;
    }
    bool IsMovable() const { return !IsKinematic && !IsSleeping(); }
    void FollowTransform();
    void Place(const Pose& pose);
    void ComputeMassProperties();
    Vec3 SpinFrom(Vec3 angularImpulse);

    void ApplyForces(Vec3 gravity, float seconds);
    void ClearForces();
    void Move(float seconds);
    void Show(float blend);

    Pose m_pose;
    Pose m_previousPose; ///< Before the latest step.
    Pose m_shownPose;    ///< What the transform was last given.
    uint32_t m_transformVersion = ~0u;
    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    Vec3 m_force;
    Vec3 m_torque;
    float m_restSeconds = 0.0f;

    Vec3 m_centerOfMass;
    Vec3 m_inertiaPerKilogram{1.0f};
    std::optional<Vec3> m_givenInertia;
    bool m_centerIsGiven = false;
    bool m_massIsStale = true;

    int m_depth = 0; ///< How many parents its object has.
    std::vector<Solid*> m_solids;
    std::unique_ptr<btRigidBody> m_native; ///< Stands for it in the solver.
};

} // namespace Platform
