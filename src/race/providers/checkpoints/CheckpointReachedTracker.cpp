/*
 * Keeps the latest checkpoint reached and tells scene objects whether a given transform belongs to
 * it or to its successor. The reached event updates that state and then calls the delegates, whose
 * targets can ask the two queries and read the answer from the wrapped value.
 */
#include "race/providers/checkpoints/CheckpointReachedTracker.h"

#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora {

REFLECT(CheckpointReachedTracker, Component) {
    FIELD(checkpointReachedEvent);
    FIELD(trackLocalPlayerOnly);
    FIELD(checkpointReachedDelegates);
}

namespace {

// Compares identity, not position; a null checkpoint matches nothing.
bool IsAt(Ref<Checkpoint> checkpoint, Ref<Transform> transform) {
    return checkpoint && transform == &checkpoint->GetTransform();
}

} // namespace

void CheckpointReachedTracker::OnWake() {
    GameEvent::Register(checkpointReachedEvent, this, &CheckpointReachedTracker::OnCheckpointReached);
}

void CheckpointReachedTracker::OnDestroy() {
    GameEvent::Unregister(checkpointReachedEvent, this, &CheckpointReachedTracker::OnCheckpointReached);
}

void CheckpointReachedTracker::IsCurrentCheckpoint(Ref<Transform> targetTransform, Wrapped<bool>& value) {
    value.Value = IsAt(latestCheckpoint ? latestCheckpoint : FirstCheckpoint(), targetTransform);
}

void CheckpointReachedTracker::IsNextCheckpoint(Ref<Transform> targetTransform, Wrapped<bool>& value) {
    value.Value = IsAt(latestCheckpoint ? latestCheckpoint->Next : FirstCheckpoint(), targetTransform);
}

void CheckpointReachedTracker::OnCheckpointReached(const CheckpointReachedEvent& event) {
    // Without this filter, a checkpoint reached by any vehicle moves the shared state.
    if (trackLocalPlayerOnly) {
        const Ref<RacePlayerController> player = RacePlayerController::LocalHuman();
        if (!player || player->GetVehicle() != event.Vehicle)
            return;
    }
    // Stored before the delegates run, so that a query made from one of them sees the new
    // checkpoint.
    latestCheckpoint = event.Checkpoint;
    checkpointReachedDelegates.Invoke();
}

Ref<Checkpoint> CheckpointReachedTracker::FirstCheckpoint() {
    // Looked up on first use and then kept.
    if (!coordinator)
        coordinator = GetComponent<CheckpointCoordinator>();
    return coordinator->GetFinishLine();
}

} // namespace Orvo::Velmora
