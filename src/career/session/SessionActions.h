// The graph actions that open and close the backend session around a race. The start runs while the race is set up,
// before the travel: the session id goes to the game state, and travels with it. The end runs after the results:
// the server's rewards and the bike's wear go to the race game state, and the quest rewards to the quest table. Each
// sends OnSuccess or OnFailure and finishes.
#pragma once

#include "career/session/SessionRecords.h"
#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {
class GameState;
class ObjectIdSettingsVariable;
class RaceGameState;
} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZStartSessionFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    Asset<ObjectIdSettingsVariable> DifficultyVariable;
    FsmEvent OnSuccess;
    FsmEvent OnFailure;

private:
    Step<> Run();

    Ref<GameState> m_GameState; ///< The one that was current at the start.
};

class VKZEndSessionFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmEvent OnSuccess;
    FsmEvent OnFailure;

private:
    Step<> Run();

    Ref<RaceGameState> m_GameState;
};

namespace SessionCalls {

/// The race that the state sets up or runs: a series' next child. Throws when there is none.
StartSessionArgs StartArgs(const GameState& state, ObjectId difficultyId);
/// The local player's result and statistics in the race of that state.
EndSessionArgs EndArgs(const RaceGameState& state);
/// Stores a successful end's answer: a fresh presentation cursor, the rewards, the quests' rewards and the wear.
void ApplyEnd(RaceGameState& state, const SessionEndResponse& answer);

} // namespace SessionCalls

} // namespace Orvo::VKZ
