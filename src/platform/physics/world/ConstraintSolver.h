// Resolves contacts and joints with Bullet's solver. Only the bodies that have any are handed to it, so a body in free
// flight, or on ray-cast wheels, costs nothing here.
#pragma once

#include "platform/physics/Joint.h"
#include "platform/physics/world/ContactFinder.h"

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Platform {

class ConstraintSolver {
public:
    ConstraintSolver();

    void Add(Joint& joint);
    void Remove(Joint& joint);
    /// To be called whenever a body enters or leaves the world.
    void NoteBodiesChanged() { m_activeJointsAreStale = true; }

    /// Finds the joints that act in the coming step.
    void Prepare();
    bool AreJoined(const RigidBody& a, const RigidBody& b) const;
    /// Changes velocities, and moves overlapping bodies apart.
    void Solve(std::span<ContactPatch> patches, float seconds);

private:
    btRigidBody& Enlist(RigidBody* body);
    btTypedConstraint& Enlist(Joint& joint);
    static void TakeResult(RigidBody& body);

    btSequentialImpulseConstraintSolver m_solver;
    btContactSolverInfo m_settings;
    btRigidBody m_ground; ///< Stands for every static collider.

    std::vector<Joint*> m_joints;
    std::vector<Joint*> m_activeJoints;
    bool m_activeJointsAreStale = false;

    // Of the step being solved.
    std::vector<RigidBody*> m_bodies;
    std::vector<btCollisionObject*> m_nativeBodies;
    std::vector<btPersistentManifold*> m_manifolds;
    std::vector<btTypedConstraint*> m_constraints;
};

} // namespace Platform
