/*
 * Drives the simulation, by frame phases or by a direct call to Simulate. Advance finds contacts,
 * solves them, moves the bodies and records what touched; listeners hear of it only afterwards,
 * once the bodies stand at their new poses. Between steps Show writes blended poses for drawing,
 * which BeginFixedStep undoes before the next step.
 */
#include "platform/physics/world/PhysicsWorld.h"

#include "platform/assets/AssetStore.h"
#include "platform/graphics/Graphics.h"

namespace Platform {

REFLECT(PhysicsSettings::Rule) {
    FIELD(Layer);
    FIELD(With);
}

REFLECT(PhysicsSettings, DataAsset) {
    FIELD(Gravity);
    FIELD(Collisions);
}

PhysicsWorld::PhysicsWorld() {
    if (Assets().Exists(PhysicsSettings::Address)) {
        const Asset<PhysicsSettings> settings = Assets().Load<PhysicsSettings>(PhysicsSettings::Address);
        m_gravity = settings->Gravity;
        m_matrix = LayerMatrix(settings->Collisions);
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    // A body goes after those of its own depth: among depths 0, 1, 2 another 1 lands at index 2.
    m_bodies.insert(std::ranges::upper_bound(m_bodies, body.m_depth, {}, &RigidBody::m_depth), &body);
    m_solver.NoteBodiesChanged();
}

void PhysicsWorld::Remove(RigidBody& body) {
    std::erase(m_bodies, &body);
    m_solver.NoteBodiesChanged();
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::BeforeFixedStep)
        BeginFixedStep();
    else if (phase == FramePhase::Physics && AutoSimulation)
        Simulate(Time::FixedDelta());
    else if (phase == FramePhase::Interpolation && AutoSimulation && !m_forcesAreUnused && Graphics::SomethingDraws())
        Show(Time::FixedStepFraction());
}

void PhysicsWorld::BeginFixedStep() {
    if (m_shownBlend != 1.0f)
        Show(1.0f);
    // The old flag is still true if no step was simulated since the last fixed step began; the
    // forces gathered meanwhile are dropped, not saved up for a later one.
    if (std::exchange(m_forcesAreUnused, true))
        for (RigidBody* body : m_bodies)
            body->ClearForces();
}

void PhysicsWorld::Simulate(float seconds) {
    // Put as a negation so that NaN is refused too.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("A physics step must be longer than zero");
    if (m_simulating)
        throw std::logic_error("A physics step cannot be taken from a contact or trigger listener");

    Advance(seconds);
    m_simulating = true;
    m_contacts.Tell();
    m_triggers.Tell();
    m_simulating = false;
}

void PhysicsWorld::Advance(float seconds) {
    m_forcesAreUnused = false;
    m_solids.Update(LayerMask::All());
    // Update has just placed the solids, so this is where they stand before the bodies move.
    for (Solid* solid : m_solids.Moving())
        solid->StepStart = solid->Place.Position;
    for (RigidBody* body : m_bodies)
        body->ApplyForces(m_gravity, seconds);

    m_solver.Prepare();
    const std::span<ContactPatch> patches = m_finder.Find(m_solids, m_matrix, m_solver, seconds);
    m_contacts.Record(patches);
    m_solver.Solve(patches, seconds);

    for (RigidBody* body : m_bodies)
        body->Move(seconds);
    Show(1.0f);
    // The solids are placed again here, so triggers are tested where the step ended.
    m_triggers.Record(SolidsOn(LayerMask::All()), m_matrix);
}

void PhysicsWorld::Show(float blend) {
    // Teleports are noticed first: afterwards, a body moved by its parent's write would look like one.
    for (RigidBody* body : m_bodies)
        body->CurrentPose();
    for (RigidBody* body : m_bodies)
        if (!body->IsKinematic)
            body->Show(blend);
    m_shownBlend = blend;
}

} // namespace Platform
