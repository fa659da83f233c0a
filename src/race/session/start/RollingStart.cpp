/*
 * Takes a rolling start from NONE through AutoDrive and ShutDown to Finished. Each stage listens
 * only for the checkpoint that ends it, so a finish line crossed before the shutdown checkpoint
 * has no effect.
 */
#include "race/session/start/RollingStart.h"

namespace Orvo::Velmora {

REFLECT(RollingStartEvent, GameEvent) {}

REFLECT(RollingStart, Component) {
    FIELD(RollingStartProgressEvent);
    FIELD(RollingStartFinishedEvent);
    FIELD(ShutdownCheckpointReached);
    FIELD(FinishLineCheckpointReached);
}

void RollingStart::OnDestroy() {
    // The start can be cut short at any stage, with a handler still registered.
    GameEvent::Unregister(ShutdownCheckpointReached, this, &RollingStart::OnShutdownCheckpoint);
    GameEvent::Unregister(FinishLineCheckpointReached, this, &RollingStart::OnFinishLine);
}

void RollingStart::SwitchOn() {
    // Nothing here returns to NONE, so a second call does nothing, even after the start has
    // finished.
    if (currentRollingStartState != RollingStartState::NONE)
        return;
    // The state comes before the registration because the handler ignores a crossing in any state
    // but AutoDrive.
    ChangeCurrentStatus(RollingStartState::AutoDrive);
    ShutdownCheckpointReached->Register(this, &RollingStart::OnShutdownCheckpoint);
    GameEvent::RaiseIfSet(RollingStartProgressEvent);
}

void RollingStart::OnShutdownCheckpoint() {
    ShutdownCheckpointReached->Unregister(this, &RollingStart::OnShutdownCheckpoint);
    if (currentRollingStartState != RollingStartState::AutoDrive)
        return;
    ChangeCurrentStatus(RollingStartState::ShutDown);
    FinishLineCheckpointReached->Register(this, &RollingStart::OnFinishLine);
    GameEvent::RaiseIfSet(RollingStartProgressEvent);
}

void RollingStart::OnFinishLine() {
    FinishLineCheckpointReached->Unregister(this, &RollingStart::OnFinishLine);
    if (currentRollingStartState != RollingStartState::ShutDown)
        return;
    ChangeCurrentStatus(RollingStartState::Finished);
    GameEvent::RaiseIfSet(RollingStartFinishedEvent);
}

void RollingStart::ChangeCurrentStatus(RollingStartState state) {
    // Stored before the signal, so the new state is already in place when listeners run.
    currentRollingStartState = state;
    OnRollingStartStatusChange.Raise(state);
}

} // namespace Orvo::Velmora
