// The service that owns the simulation and takes its steps. Only platform/physics sees it; the game uses Physics.h.
//
// Bullet supplies shapes, distance queries, contact caches and the solver. The loop around them is ours, because a
// general world visits every static collider in each step and filters by whole bodies, not by colliders.
#pragma once

#include "platform/physics/world/ConstraintSolver.h"
#include "platform/physics/world/ContactTracker.h"
#include "platform/physics/world/Room.h"
#include "platform/physics/world/TriggerTracker.h"
#include "platform/scene/Runtime.h"

namespace Platform {

class PhysicsWorld final : public Service {
public:
    PhysicsWorld();

    static PhysicsWorld& Get() { return Runtime::Use<PhysicsWorld>(); }

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    /// A body keeps room for itself in the world from its wake to its end, so that enabling it allocates nothing.
    void Expect(const RigidBody&) { MakeRoom(m_bodies, ++m_expectedBodies); }
    void Unexpect(const RigidBody&) { m_expectedBodies -= m_expectedBodies > 0; }

    SolidIndex& Solids() { return m_solids; }
    /// With the solids of these layers brought up to date.
    const SolidIndex& SolidsOn(LayerMask layers) {
        m_solids.Update(layers);
        return m_solids;
    }
    ConstraintSolver& Solver() { return m_solver; }
    const LayerMatrix& Matrix() const { return m_matrix; }
    Vec3 Gravity() const { return m_gravity; }

    void Simulate(float seconds);
    void OnPhase(FramePhase phase) override;

    bool AutoSimulation = true;

private:
    void Advance(float seconds);
    void BeginFixedStep();
    /// Writes the bodies' transforms, this far from their previous poses to their present ones. A frame is shown the
    /// poses between the last two steps only where something draws it: a frame of a race that nobody watches sees them
    /// as the last step left them, and no transform is written twice over for nothing.
    void Show(float blend);

    Vec3 m_gravity = PhysicsSettings().Gravity;
    LayerMatrix m_matrix;
    std::vector<RigidBody*> m_bodies; ///< Parents before their descendants.
    size_t m_expectedBodies = 0;
    SolidIndex m_solids;
    ContactFinder m_finder;
    ConstraintSolver m_solver;
    ContactTracker m_contacts;
    TriggerTracker m_triggers;

    float m_shownBlend = 1.0f;
    bool m_forcesAreUnused = false; ///< A fixed step has passed without a simulated one.
    bool m_simulating = false;
};

} // namespace Platform
