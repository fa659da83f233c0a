/*
 * Registers the payload fields that data can set, and pairs the writing of a new state with its
 * raise.
 */
#include "core/events/PayloadEvents.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(RequestEvent, GameEvent) {
    FIELD(PlayerId);
}
REFLECT(RequestStartSessionEvent, RequestEvent) {}
REFLECT(RequestEndSessionEvent, RequestEvent) {}

REFLECT(ObjectIdEvent, GameEvent) {
    FIELD(id);
}

REFLECT(GameStateChangedEvent, GameEvent) {
    FIELD(State);
    FIELD(PrevState);
}

REFLECT(UIEvent, GameEvent) {
    FIELD(Approved);
}

REFLECT(SoundEvent, GameEvent) {}

void GameStateChangedEvent::Raise(std::string inState) {
    // Tested before the write, because handlers still running read State from this same asset.
    // PrevState is left to the caller.
    if (IsDispatching())
        return;
    State = std::move(inState);
    Raise();
}

} // namespace Orvo::Velmora
