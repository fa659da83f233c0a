/*
 * Links the checkpoints into a ring and reports vehicles that touch them. The coordinator does the
 * linking in OnWake and announces itself in OnStart, so its listeners find its own ring already
 * linked.
 */
#include "race/providers/checkpoints/Checkpoint.h"

#include "platform/device/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(Checkpoint, Component) {
    FIELD(TriggerOnce);
}

REFLECT(CheckpointCoordinator, Component) {
    FIELD(startedEvent);
    FIELD(touchedEvent);
    FIELD(checkpoints);
}

void Checkpoint::OnTriggerEnter(Collider& other) {
    // Tests and marks in one step; without TriggerOnce the mark is never set.
    if (TriggerOnce && std::exchange(Triggered, true))
        return;
    const Ref<RigidBody> body = other.AttachedBody();
    const Ref<Vehicle> vehicle = body ? body->GetComponent<Vehicle>() : nullptr;
    if (!Event || !vehicle)
        return;
    // All checkpoints of a coordinator share this event, so the next touch overwrites its
    // contents.
    Event->Checkpoint = *this;
    Event->Vehicle = vehicle;
    Event->Raise();
}

void CheckpointCoordinator::OnWake() {
    const size_t count = checkpoints.size();
    for (size_t i = 0; i < count; ++i) {
        if (!checkpoints[i])
            continue;
        Checkpoint& checkpoint = *checkpoints[i];
        checkpoint.Index = static_cast<int>(i);
        checkpoint.IsFirst = checkpoint.IsFinishLine = i == 0;
        // Adding count keeps the unsigned index from wrapping below 0. Of 4 checkpoints, the first
        // gets number 3 as Previous, and the last gets number 0 as Next.
        checkpoint.Previous = checkpoints[(i + count - 1) % count];
        checkpoint.Next = checkpoints[(i + 1) % count];
        checkpoint.Event = touchedEvent;
    }
}

void CheckpointCoordinator::OnStart() {
    if (!startedEvent)
        return;
    startedEvent->CheckpointCoordinator = *this;
    startedEvent->Raise();
}

Ref<Checkpoint> CheckpointCoordinator::GetFinishLine() const {
    if (!checkpoints.empty())
        return checkpoints.front();
    Log::Error("No Chekpoints in coordinator...");
    return nullptr;
}

} // namespace Orvo::Velmora
