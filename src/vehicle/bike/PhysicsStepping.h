// Two ways to take the physics off its automatic clock.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

/// While AutoSim is off, steps the physics by hand, at most once a frame: with long frames, simulated time falls
/// behind.
class PhysSimulate final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    float timer = 0.0f; ///< Frame time that has not been simulated yet.
    bool AutoSim = false;

private:
    bool m_LasAutoSim = false;
};

/// No body moves for as long as the state lasts.
class StopPhysicsSimulationFsmAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;
};

} // namespace Orvo::Velmora
