/*
 * Listens to one event and raises another in answer, either unconditionally or only when a human's
 * vehicle caused it. Both components register their handlers in Init and take them off in Uninit,
 * so they relay only between the two calls.
 */
#include "race/session/components/EventRelays.h"

#include "race/providers/checkpoints/CheckpointEvents.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {

REFLECT(EventEchoGameComponent, BaseRaceGameComponent) {
    FIELD(inEvent);
    FIELD(outEvent);
}

void EventEchoGameComponent::Init() {
    // The incoming event must be set, since it is used without a check; an unset outgoing event
    // just makes the echo silent.
    inEvent->Register(this, &EventEchoGameComponent::Echo);
}

void EventEchoGameComponent::Uninit() {
    GameEvent::Unregister(inEvent, this, &EventEchoGameComponent::Echo);
}

REFLECT(HumanCheckpointsEventGameComponent, BaseRaceGameComponent) {
    FIELD(GenericTouchedEvent);
    FIELD(HumanTouchedEvent);
    FIELD(GenericReachedEvent);
    FIELD(HumanReachedEvent);
}

void HumanCheckpointsEventGameComponent::Init() {
    // Fetched before the handlers are registered, because they use the provider without a check to
    // tell whose vehicle it is.
    CurrentRaceDataProvider = RaceGameState::Current()->RequireProvider<RaceDataProvider>();
    GameEvent::Register(GenericTouchedEvent, this, &HumanCheckpointsEventGameComponent::OnTouched);
    GameEvent::Register(GenericReachedEvent, this, &HumanCheckpointsEventGameComponent::OnReached);
}

void HumanCheckpointsEventGameComponent::Uninit() {
    GameEvent::Unregister(GenericTouchedEvent, this, &HumanCheckpointsEventGameComponent::OnTouched);
    GameEvent::Unregister(GenericReachedEvent, this, &HumanCheckpointsEventGameComponent::OnReached);
}

void HumanCheckpointsEventGameComponent::OnTouched(CheckpointTouchedEvent& touch) {
    // A rival's touch ends here. For a human only the signal is passed on, so a listener that
    // needs the details has to read them from the generic event.
    if (CurrentRaceDataProvider->IsHuman(touch.Vehicle))
        GameEvent::RaiseIfSet(HumanTouchedEvent);
}

void HumanCheckpointsEventGameComponent::OnReached(CheckpointReachedEvent& crossing) {
    if (CurrentRaceDataProvider->IsHuman(crossing.Vehicle))
        GameEvent::RaiseIfSet(HumanReachedEvent);
}

} // namespace Orvo::Velmora
