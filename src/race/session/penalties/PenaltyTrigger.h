// A volume beyond the track's limits, and the penalty for riding through it. The trigger only reports vehicles;
// PenaltyGameComponent decides what follows.
#pragma once

#include "core/events/GameEvent.h"
#include "db/DBItem.h"
#include "platform/physics/Contact.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class PenaltyTrigger;
class Vehicle;

class PenaltyConfig : public DBItem {
public:
    bool isContinuous = false;      ///< Holds inside the volume. Otherwise it is timed, and starts on leaving.
    float duration = 0.0f;          ///< Seconds, of a timed one.
    float activationSpeed = 0.0f;   ///< km/h; a slower vehicle gets none.
    float deactivationSpeed = 0.0f; ///< km/h; slowing below it ends the penalty.
    float maxThrottle = 0.0f;       ///< The factor on the rider's throttle, 0..1.
};

class PenaltyTriggerEvent : public GameEvent {
public:
    using GameEvent::Raise;
    void Raise(Ref<PenaltyTrigger> trigger, Ref<Velmora::Vehicle> vehicle);

    Ref<PenaltyTrigger> Sender;
    Ref<Velmora::Vehicle> Vehicle;
};

class PenaltyStatusChangedEvent : public GameEvent {
public:
    using GameEvent::Raise;
    void Raise(Asset<PenaltyConfig> penalty);

    Asset<PenaltyConfig> Penalty;
};

class PenaltyTrigger final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override { Report(other, triggerEnterEvent); }
    void OnTriggerExit(Collider& other) override { Report(other, triggerExitEvent); }

    const Asset<PenaltyConfig>& Penalty() const { return penalty; }

    Asset<PenaltyTriggerEvent> triggerEnterEvent;
    Asset<PenaltyTriggerEvent> triggerExitEvent;
    Asset<PenaltyConfig> penalty;

private:
    void Report(const Collider& other, const Asset<PenaltyTriggerEvent>& event);
};

} // namespace Orvo::Velmora
