// Trigger volumes that form a ring round the lap, and the coordinator that links them. A checkpoint only reports
// touches; whether one counts is for a CheckpointDataProvider to say.
#pragma once

#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"
#include "race/providers/checkpoints/CheckpointEvents.h"

namespace Orvo::Velmora {

class Checkpoint final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;

    // Set by the coordinator.
    bool IsFirst = false;
    bool IsFinishLine = false;
    int Index = 0;
    Ref<Checkpoint> Previous;
    Ref<Checkpoint> Next;
    Asset<CheckpointTouchedEvent> Event;

    bool TriggerOnce = false; ///< Any collider uses it up, not only a vehicle's.
    bool Triggered = false;
};

class CheckpointCoordinator final : public Component {
public:
    void OnWake() override;
    void OnStart() override;

    const std::vector<Ref<Checkpoint>>& Checkpoints() const { return checkpoints; }
    /// None, with an error, when there are no checkpoints.
    Ref<Checkpoint> GetFinishLine() const;

    Asset<CheckpointCoordinatorStartedEvent> startedEvent; ///< May be unset.
    Asset<CheckpointTouchedEvent> touchedEvent;
    std::vector<Ref<Checkpoint>> checkpoints; ///< In riding order, from the finish line.
};

} // namespace Orvo::Velmora
