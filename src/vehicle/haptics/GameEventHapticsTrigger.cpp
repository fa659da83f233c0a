/*
 * Subscribes one handler to all the paired events while enabled, and turns an arriving event into
 * a timed request to the HapticsSystem.
 */
#include "vehicle/haptics/GameEventHapticsTrigger.h"

#include "vehicle/haptics/HapticsSystem.h"

namespace Orvo::Velmora::Haptics {

REFLECT(GameEventHapticsTrigger::EventPairing) {
    FIELD(gameEvent);
    FIELD(intensity);
    FIELD(frequency);
    FIELD(duration);
}

REFLECT(GameEventHapticsTrigger, Component) {
    FIELD(pairings);
}

void GameEventHapticsTrigger::OnLoaded() {
    // Rejecting an empty event here lets OnEnable dereference every pairing without a check.
    if (std::ranges::any_of(pairings, [](const EventPairing& pairing) { return !pairing.gameEvent; }))
        throw DataError("every pairing of a GameEventHapticsTrigger needs its gameEvent");
}

void GameEventHapticsTrigger::OnEnable() {
    for (const EventPairing& pairing : pairings)
        pairing.gameEvent->Register(this, &GameEventHapticsTrigger::OnEvent);
}

void GameEventHapticsTrigger::OnDisable() {
    // Walks the list as it stands now, so pairings must not change while the component is enabled,
    // or a removed event keeps its registration.
    for (const EventPairing& pairing : pairings)
        GameEvent::Unregister(pairing.gameEvent, this, &GameEventHapticsTrigger::OnEvent);
}

void GameEventHapticsTrigger::OnEvent(GameEvent& gameEvent) {
    // Matches by the identity of the event object.
    const auto pairing = std::ranges::find_if(
        pairings, [&](const EventPairing& candidate) { return candidate.gameEvent.Get() == &gameEvent; });
    if (pairing != pairings.end())
        HapticsSystem::Instance()->Vibration(pairing->duration, pairing->intensity, pairing->frequency);
}

} // namespace Orvo::Velmora::Haptics
