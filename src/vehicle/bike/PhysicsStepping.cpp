/*
 * Compares AutoSim with its last value every frame, so a change made from outside reaches the
 * engine once. The action switches the same global setting, so the two can override each other.
 */
#include "vehicle/bike/PhysicsStepping.h"

#include "platform/physics/Physics.h"

namespace Orvo::Velmora {

REFLECT(PhysSimulate, Component) {
    FIELD(AutoSim);
}

REFLECT(StopPhysicsSimulationFsmAction, FsmAction) {}

void PhysSimulate::OnStart() {
    m_LasAutoSim = AutoSim;
    Owner().SurviveSceneChanges();
}

void PhysSimulate::OnFrame() {
    if (std::exchange(m_LasAutoSim, AutoSim) != AutoSim) {
        // Clears leftover time from an earlier manual spell, which would otherwise bring the first
        // step forward.
        if (!AutoSim)
            timer = 0.0f;
        Physics::SetAutoSimulation(AutoSim);
    }
    if (AutoSim)
        return;

    timer += Time::Delta();
    // With a fixed step of 0.02, a 0.05 frame runs one step and leaves 0.03 in the timer.
    if (timer >= Time::FixedDelta()) {
        timer -= Time::FixedDelta();
        Physics::Simulate(Time::FixedDelta());
    }
}

void StopPhysicsSimulationFsmAction::OnEnter() {
    Physics::SetAutoSimulation(false);
    Finish();
}

void StopPhysicsSimulationFsmAction::OnExit() {
    Physics::SetAutoSimulation(true);
}

} // namespace Orvo::Velmora
