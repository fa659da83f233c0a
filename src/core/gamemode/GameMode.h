// Runs one scene: the order in which its cast is initialised, its state machine, and the pause.
// The scene system makes it, fills in the cast and runs Init behind the loading screen.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class FsmController;
class GameState;
class PlayerController;

class GameMode : public Component {
public:
    /// The state machine starts before the players are initialised.
    virtual Step<> Init();
    virtual Step<> Uninit();
    void OnDestroy() override;

    /// Sets the time scale to exactly 0 or 1.
    virtual void SetPaused(bool isPaused);
    virtual void SetInterrupted(bool /*isInterrupted*/) {}
    /// Both raise the same event: the state machine decides what it means.
    virtual void RaisePauseRequest();
    virtual void RaiseTogglePauseRequest();

    Ref<PlayerController> GetPlayerController(ObjectId PlayerGUID) const;
    void SetGameState(Ref<Velmora::GameState> gameState) { GameState = gameState; }

    Ref<FsmController> FSMController;
    Asset<RequestEvent> RequestPauseEvent;
    Asset<RequestEvent> RequestRestartEvent;

    Ref<Velmora::GameState> GameState;
    std::vector<Ref<PlayerController>> PlayerControllers;
    bool IsPaused = false;

protected:
    virtual Step<> InitSystems();
    virtual Step<> InitCustom();
    virtual void InitFSM();
    virtual Step<> InitPlayers();
    virtual void SendPlayersInitialized();
    virtual Step<> UninitCustom();
    virtual Step<> UninitPlayers();
};

} // namespace Orvo::Velmora
