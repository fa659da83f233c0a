/*
 * Makes the four clocks known to reflection and ties the race clock to the post-race event: Init
 * subscribes it, and Uninit unsubscribes it and stops it.
 */
#include "race/providers/timing/RaceTimer.h"

namespace Orvo::Velmora {

REFLECT(RaceTimer, Stopwatch<BaseRaceDataProvider>) {}
REFLECT(CountdownRaceTimer, WithLimit<RaceTimer>) {}
REFLECT(Timer, Stopwatch<Component>) {}
REFLECT(CountdownTimer, WithLimit<Timer>) {}

void RaceTimer::Init(RaceGameState&) {
    GameEvent::Register(GameStatePostRaceEvent, this, &RaceTimer::OnPostRace);
}

void RaceTimer::Uninit() {
    GameEvent::Unregister(GameStatePostRaceEvent, this, &RaceTimer::OnPostRace);
    SetEnabled(false);
}

} // namespace Orvo::Velmora
