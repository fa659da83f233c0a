/*
 * Copies the state of bodies that touch or are joined into Bullet's bodies, lets Bullet's solver
 * work on them, and copies velocities and poses back. Solve fills its lists afresh at each call,
 * and the two Enlist methods add the bodies and constraints that patches and joints refer to.
 * AreJoined and Solve read the active joints that Prepare selects, so Prepare has to run first
 * once joints or bodies have changed.
 */
#include "platform/physics/world/ConstraintSolver.h"

#include "platform/physics/world/Room.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

namespace Platform {

namespace {

constexpr size_t UsualCount = 256;
constexpr int Iterations = 12;
constexpr float MinBounceSpeed = 2.0f; ///< Slower contacts do not bounce, so that bodies come to rest.
// The constraint numbers its axes 0 to 2 for shifts and 3 to 5 for turns.
constexpr int FirstAngularAxis = 3;

using NativeJoint = btGeneric6DofSpring2Constraint;

// Joint poses are measured from a body's origin, but Bullet places a body by its centre of mass.
// An anchor at y 1 on a body whose centre of mass is at y 0.4 comes out at y 0.6.
btTransform AroundCenterOfMass(const Pose& inBody, RigidBody& body) {
    return ToBullet(Pose{inBody.Position - body.CenterOfMass(), inBody.Rotation});
}

} // namespace

ConstraintSolver::ConstraintSolver() : m_ground(0.0f, nullptr, nullptr) {
    m_settings.m_numIterations = Iterations;
    m_settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    m_settings.m_restitutionVelocityThreshold = MinBounceSpeed;
    // Any overlap is undone by moving the bodies, never by speeding them up.
    m_settings.m_splitImpulsePenetrationThreshold = 0.0f;

    m_bodies.reserve(UsualCount);
    m_nativeBodies.reserve(UsualCount);
    m_manifolds.reserve(UsualCount);
    m_constraints.reserve(UsualCount);
}

void ConstraintSolver::Add(Joint& joint) {
    m_joints.push_back(&joint);
    // Room for all of them, so that the joints of a figure that falls mid-race become active without allocating.
    MakeRoom(m_activeJoints, m_joints.size());
    m_activeJointsAreStale = true;
}

// The pointer stays in m_activeJoints until the next Prepare, which must therefore run before
// AreJoined or Solve is called again.
void ConstraintSolver::Remove(Joint& joint) {
    std::erase(m_joints, &joint);
    m_activeJointsAreStale = true;
}

void ConstraintSolver::Prepare() {
    if (!std::exchange(m_activeJointsAreStale, false))
        return;
    const auto isInWorld = [](const Ref<RigidBody>& body) { return body && body->IsActiveAndEnabled(); };
    m_activeJoints.clear();
    for (Joint* joint : m_joints) {
        // Nothing built before the change is used again; Enlist makes a new constraint when the
        // joint is next solved.
        joint->m_native = nullptr;
        if (isInWorld(joint->m_body) && isInWorld(joint->ConnectedBody))
            m_activeJoints.push_back(joint);
    }
}

bool ConstraintSolver::AreJoined(const RigidBody& a, const RigidBody& b) const {
    return std::ranges::any_of(m_activeJoints, [&](const Joint* joint) {
        return (joint->m_body == &a && joint->ConnectedBody == &b) ||
               (joint->m_body == &b && joint->ConnectedBody == &a);
    });
}

void ConstraintSolver::Solve(std::span<ContactPatch> patches, float seconds) {
    m_bodies.clear();
    m_nativeBodies.clear();
    m_manifolds.clear();
    m_constraints.clear();

    for (ContactPatch& patch : patches) {
        RigidBody* first = patch.First->Body;
        RigidBody* second = patch.Second->Body;
        // Only a mixed pair is woken. Two sleepers stay asleep, and a static collider, which has
        // no body, wakes nobody.
        if (second && first->IsSleeping() != second->IsSleeping()) {
            first->WakeUp();
            second->WakeUp();
        }
        if (first->IsMovable() || (second && second->IsMovable())) {
            btRigidBody& nativeFirst = Enlist(first);
            // The bodies must go in as first and second, the order in which the points store their
            // positions and normal.
            patch.Points.setBodies(&nativeFirst, &Enlist(second));
            m_manifolds.push_back(&patch.Points);
        }
    }
    for (Joint* joint : m_activeJoints)
        if (joint->m_body->IsMovable() || joint->ConnectedBody->IsMovable())
            m_constraints.push_back(&Enlist(*joint));
    if (m_bodies.empty())
        return;

    m_settings.m_timeStep = seconds;
    m_solver.solveGroup(m_nativeBodies.data(), static_cast<int>(m_nativeBodies.size()), m_manifolds.data(),
                        static_cast<int>(m_manifolds.size()), m_constraints.data(),
                        static_cast<int>(m_constraints.size()), m_settings, nullptr, nullptr);
    // Immovable bodies were enlisted with zero velocities, so reading those back would overwrite
    // their own.
    for (RigidBody* body : m_bodies)
        if (body->IsMovable())
            TakeResult(*body);
}

// Copies a body's state once in each step; a later call finds it in m_bodies and leaves the copy
// alone. No body means the ground, which is not listed.
btRigidBody& ConstraintSolver::Enlist(RigidBody* body) {
    if (!body)
        return m_ground;
    btRigidBody& native = *body->m_native;
    if (std::ranges::find(m_bodies, body) != m_bodies.end())
        return native;

    const bool movable = body->IsMovable();
    const bool turns = movable && !body->FreezeRotation;
    // Bullet takes mass 0 as immovable and zero inertia as impossible to turn, so a body with
    // FreezeRotation can still be pushed but not spun.
    native.setMassProps(movable ? body->Mass : 0.0f, ToBullet(turns ? body->InertiaTensor() : Math::Zero));
    native.setLinearVelocity(ToBullet(movable ? body->m_velocity : Math::Zero));
    native.setAngularVelocity(ToBullet(turns ? body->m_angularVelocity : Math::Zero));
    // Has to follow setMassProps, because Bullet also works out the inertia in world axes here.
    native.setCenterOfMassTransform(ToBullet(Pose{body->WorldCenterOfMass(), body->Rotation()}));
    m_bodies.push_back(body);
    m_nativeBodies.push_back(&native);
    return native;
}

btTypedConstraint& ConstraintSolver::Enlist(Joint& joint) {
    // Bullet measures how the first body is turned against the second.
    btRigidBody& first = Enlist(joint.m_body.Get());
    btRigidBody& second = Enlist(joint.ConnectedBody.Get());
    const btTransform inFirst = AroundCenterOfMass(joint.m_inBody, *joint.m_body);
    const btTransform inSecond = AroundCenterOfMass(joint.m_inConnectedBody, *joint.ConnectedBody);
    // A constraint keeps the bodies it was made with, so another connected body needs a new one.
    if (!joint.m_native || &joint.m_native->getRigidBodyB() != &second)
        joint.m_native = std::make_unique<NativeJoint>(first, second, inFirst, inSecond);

    auto& native = static_cast<NativeJoint&>(*joint.m_native);
    // Frames and limits are written at each step, so a changed joint or centre of mass takes
    // effect without a new constraint.
    native.setFrames(inFirst, inSecond);
    native.setAngularLowerLimit(ToBullet(joint.MinAngles * Math::DegToRad));
    native.setAngularUpperLimit(ToBullet(joint.MaxAngles * Math::DegToRad));
    // Friction is a motor of limited strength that wants no motion.
    for (int axis = FirstAngularAxis; axis < FirstAngularAxis + 3; ++axis) {
        native.enableMotor(axis, joint.Friction > 0.0f);
        native.setMaxMotorForce(axis, joint.Friction);
    }
    return native;
}

void ConstraintSolver::TakeResult(RigidBody& body) {
    const btRigidBody& native = *body.m_native;
    const Pose center = FromBullet(native.getWorldTransform());
    body.m_velocity = FromBullet(native.getLinearVelocity());
    body.m_angularVelocity = FromBullet(native.getAngularVelocity());
    // Goes back from the centre of mass to the origin. Without a turn, a centre at y 3 that lies
    // 0.4 above the origin gives y 2.6.
    body.m_pose = {center.ToWorld(-body.CenterOfMass()), center.Rotation};
}

} // namespace Platform
