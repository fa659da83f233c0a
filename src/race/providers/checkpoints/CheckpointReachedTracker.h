// Lets scene objects follow the progress through a set of checkpoints, for example to show only the next gate.
// It sits beside the set's coordinator.
#pragma once

#include "core/util/Wrapped.h"
#include "platform/scene/CallList.h"
#include "race/providers/checkpoints/Checkpoint.h"

namespace Orvo::Velmora {

class CheckpointReachedTracker final : public Component {
public:
    void OnWake() override;
    void OnStart() override { checkpointReachedDelegates.Invoke(); }
    void OnDestroy() override;

    /// Before any checkpoint is reached, the line is both the current one and the next.
    void IsCurrentCheckpoint(Ref<Transform> targetTransform, Wrapped<bool>& value);
    void IsNextCheckpoint(Ref<Transform> targetTransform, Wrapped<bool>& value);

    Asset<CheckpointReachedEvent> checkpointReachedEvent;
    bool trackLocalPlayerOnly = false;
    CallList checkpointReachedDelegates; ///< Also called at the start, to give the objects their first state.

private:
    void OnCheckpointReached(const CheckpointReachedEvent& event);
    Ref<Checkpoint> FirstCheckpoint();

    Ref<Checkpoint> latestCheckpoint;
    Ref<CheckpointCoordinator> coordinator;
};

} // namespace Orvo::Velmora
