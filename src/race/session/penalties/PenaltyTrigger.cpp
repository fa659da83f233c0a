/*
 * Turns contacts with a volume into events that name the trigger and the vehicle. The payload
 * lives in the event object, so it is filled in before the plain Raise, and the next raise
 * overwrites it.
 */
#include "race/session/penalties/PenaltyTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(PenaltyConfig, DBItem) {
    FIELD(isContinuous);
    FIELD(duration);
    FIELD(activationSpeed);
    FIELD(deactivationSpeed);
    FIELD(maxThrottle);
}

REFLECT(PenaltyTriggerEvent, GameEvent) {}

void PenaltyTriggerEvent::Raise(Ref<PenaltyTrigger> trigger, Ref<Velmora::Vehicle> vehicle) {
    Sender = trigger;
    Vehicle = vehicle;
    Raise();
}

REFLECT(PenaltyStatusChangedEvent, GameEvent) {}

void PenaltyStatusChangedEvent::Raise(Asset<PenaltyConfig> penalty) {
    Penalty = std::move(penalty);
    Raise();
}

REFLECT(PenaltyTrigger, Component) {
    FIELD(triggerEnterEvent);
    FIELD(triggerExitEvent);
    FIELD(penalty);
}

void PenaltyTrigger::Report(const Collider& other, const Asset<PenaltyTriggerEvent>& event) {
    // A collider without a rigid body, or whose body has no Vehicle component, is dropped here
    // without an event.
    const Ref<RigidBody> body = other.AttachedBody();
    if (const Ref<Vehicle> vehicle = body ? body->GetComponent<Vehicle>() : nullptr)
        event->Raise(this, vehicle);
}

} // namespace Orvo::Velmora
