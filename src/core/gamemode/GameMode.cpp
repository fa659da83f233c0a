/*
 * Takes a scene's cast through its life in awaited steps, each complete before the next begins.
 * Uninit ends the custom part and then the players, while the state machine runs on until
 * OnDestroy. Pause requests only raise an event; SetPaused carries the pause out.
 */
#include "core/gamemode/GameMode.h"

#include "core/fsm/FsmController.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/logging/LogManager.h"
#include "platform/device/Memory.h"

namespace Orvo::Velmora {

REFLECT(GameMode, Component) {
    FIELD(FSMController);
    FIELD(RequestPauseEvent);
    FIELD(RequestRestartEvent);
}

Step<> GameMode::Init() {
    co_await InitSystems();
    co_await InitCustom();
    InitFSM();
    co_await InitPlayers();
}

Step<> GameMode::InitSystems() {
    co_await NextFrame();
}

Step<> GameMode::InitCustom() {
    co_await NextFrame();
}

void GameMode::InitFSM() {
    // A null parent makes this controller the root of a new tree. If the controller is missing,
    // the error is logged and the players are still initialised.
    if (FSMController)
        FSMController->Init(nullptr);
    else
        LogManager::Log(LogSeverity::ERROR, LogManager::GAME_MODE_CONTROLLER_LOGCTX, "FsmController is null!");
}

Step<> GameMode::InitPlayers() {
    // Players are initialised one after another. An index stays usable if the list grows while the
    // loop is suspended, where an iterator might not.
    for (size_t i = 0; i < PlayerControllers.size(); ++i)
        co_await PlayerControllers[i]->Init();
    SendPlayersInitialized();
}

void GameMode::SendPlayersInitialized() {
    for (const Ref<PlayerController>& player : PlayerControllers)
        player->ReceivePlayersInitialized();
}

Step<> GameMode::Uninit() {
    co_await UninitCustom();
    co_await UninitPlayers();
}

Step<> GameMode::UninitCustom() {
    co_await NextFrame();
}

Step<> GameMode::UninitPlayers() {
    for (size_t i = 0; i < PlayerControllers.size(); ++i)
        if (PlayerControllers[i])
            co_await PlayerControllers[i]->Uninit();
}

void GameMode::OnDestroy() {
    if (FSMController)
        FSMController->Uninit();
}

void GameMode::SetPaused(bool isPaused) {
    Log::Info("GameMode::SetPause() {0}", isPaused ? "True" : "False");
    IsPaused = isPaused;
    // The scale from before the pause is not kept: a game slowed to 0.5 by
    // ChangeTimeScaleFsmAction resumes at 1.
    Time::SetScale(isPaused ? 0.0f : 1.0f);
    // While the game stands still, what the allocator holds free goes back to the system: what the loading and the
    // frames before let go of, a hundred MiB and more after a circuit's loading, else stays the program's.
    if (isPaused)
        Memory::ReturnFreed();
    // Told last, so that the players find IsPaused and the time scale already changed.
    for (const Ref<PlayerController>& player : PlayerControllers)
        if (player)
            player->SetPaused(isPaused);
}

void GameMode::RaisePauseRequest() {
    GameEvent::RaiseIfSet(RequestPauseEvent);
}

void GameMode::RaiseTogglePauseRequest() {
    GameEvent::RaiseIfSet(RequestPauseEvent);
}

Ref<PlayerController> GameMode::GetPlayerController(ObjectId PlayerGUID) const {
    for (const Ref<PlayerController>& player : PlayerControllers)
        if (player && player->PlayerState->GUID == PlayerGUID)
            return player;
    return nullptr;
}

} // namespace Orvo::Velmora
