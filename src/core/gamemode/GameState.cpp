/*
 * Keeps the session id and the state text, and announces each setting of them with an event. The
 * event for a state is looked up by its exact text, so a state that a graph sets needs a binding
 * in GameStateChangedEvents.
 */
#include "core/gamemode/GameState.h"

#include "core/gamemode/PlayerState.h"
#include "core/logging/LogManager.h"

namespace Orvo::Velmora {

REFLECT(StateToGameStateBinding) {
    FIELD(State);
    FIELD(Event);
}

REFLECT(GameState, Component) {
    FIELD(StartSessionSuccess);
    FIELD(StartSessionFailure);
    FIELD(GameStateChangedEvents);
}

void GameState::SetSessionId(std::optional<std::string> sessionId) {
    m_SessionId = std::move(sessionId);
    // Only the presence of an id counts: an empty string still raises the success event.
    GameEvent::RaiseIfSet(m_SessionId ? StartSessionSuccess : StartSessionFailure);
}

void GameState::SetState(std::string inState) {
    // Going from "Grid" to "Race" leaves "Race" in m_state and "Grid" for PrevState. Setting the
    // same text again raises its event again.
    std::string previous = std::exchange(m_state, std::move(inState));
    LogManager::Log(LogSeverity::LOG, LogManager::GAME_MODE_CONTROLLER_LOGCTX, "Game state {0}", m_state);
    const Asset<GameStateChangedEvent> event = GetGameStateChangedEvent(m_state);
    if (!event) {
        LogManager::Log(LogSeverity::ERROR, LogManager::GAME_MODE_CONTROLLER_LOGCTX,
                        "Unable to get the game state changed event for state {0}", m_state);
        return;
    }
    // Filled in before Raise, so that listeners can read it. With no event bound, the state has
    // still changed.
    event->PrevState = std::move(previous);
    event->Raise(m_state);
}

Asset<GameStateChangedEvent> GameState::GetGameStateChangedEvent(std::string_view inState) const {
    const auto found = std::ranges::find(GameStateChangedEvents, inState, &StateToGameStateBinding::State);
    return found == GameStateChangedEvents.end() ? nullptr : found->Event;
}

Ref<PlayerState> GameState::GetPlayerState(ObjectId PlayerGUID) const {
    for (const Ref<PlayerState>& state : PlayerStates)
        if (state && state->GUID == PlayerGUID)
            return state;
    return nullptr;
}

bool GameState::IsAIPlayerGUID(ObjectId PlayerId) const {
    const Ref<PlayerState> state = GetPlayerState(PlayerId);
    // False also for an unknown id, so it does not prove that the player is human.
    return state && !state->IsHuman;
}

} // namespace Orvo::Velmora
