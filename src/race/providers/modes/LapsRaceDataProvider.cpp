/*
 * Gives each competitor a count of zero, then adds one whenever the finish-line event names its
 * vehicle. Uninit stops the counting but keeps the counts, so they can still be read after the
 * race.
 */
#include "race/providers/modes/LapsRaceDataProvider.h"

#include "race/session/cast/RacePlayerState.h"

namespace Orvo::Velmora {

REFLECT(LapsRaceDataProvider, BaseRaceDataProvider) {
    FIELD(FinishLineReachedEvent);
}

void LapsRaceDataProvider::Init(RaceGameState& gameState) {
    FinishLineReachedEvent->Register(this, &LapsRaceDataProvider::OnFinishLineReachedEvent);
    // Uninit leaves the old counts in place, so a new race must drop them here.
    m_VehicleLapsRaceData.clear();
    for (const Ref<RacePlayerState>& state : Competitors(gameState))
        m_VehicleLapsRaceData.try_emplace(state->Vehicle);
    GameEvent::Register(GameStatePostRaceEvent, this, &LapsRaceDataProvider::OnPostRace);
}

void LapsRaceDataProvider::Uninit() {
    GameEvent::Unregister(FinishLineReachedEvent, this, &LapsRaceDataProvider::OnFinishLineReachedEvent);
    GameEvent::Unregister(GameStatePostRaceEvent, this, &LapsRaceDataProvider::OnPostRace);
}

void LapsRaceDataProvider::OnFinishLineReachedEvent(const Velmora::FinishLineReachedEvent& evt) {
    // Vehicles without an entry are passed over, since only Init adds them.
    if (LapsRaceData* data = m_VehicleLapsRaceData.TryGet(evt.Vehicle))
        data->IncrementLaps();
}

} // namespace Orvo::Velmora
