/*
 * Lists the competitors' states for the data providers, each cast to RacePlayerState.
 */
#include "race/providers/BaseRaceDataProvider.h"

#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::Velmora {

REFLECT(BaseRaceDataProvider, Component) {
    FIELD(GameStatePostRaceEvent);
}

// Builds a new list on each call, so a provider sees only the states present at that moment.
std::vector<Ref<RacePlayerState>> BaseRaceDataProvider::Competitors(const RaceGameState& gameState, bool onlyHumans) {
    std::vector<Ref<RacePlayerState>> competitors;
    for (const Ref<PlayerState>& state : gameState.PlayerStates)
        if (state->IsHuman || !onlyHumans)
            competitors.push_back(state.As<RacePlayerState>());
    return competitors;
}

} // namespace Orvo::Velmora
