/*
 * Lets the main menu ask for a race and open further state machines. A race request goes from the
 * player controller to the current game mode, which raises it as an event. Between InitFSM and
 * UninitFSM the player controller also listens to the bound UI events and answers them with
 * AddFsm.
 */
#include "core/gamemode/MainCast.h"

#include "core/travel/SceneSystem.h"

namespace Orvo::Velmora {

REFLECT(MainGameMode, GameMode) {
    FIELD(RequestGoToRaceEvent);
}

void MainGameMode::RaiseGoToRace(const std::string& playerId) {
    if (RequestGoToRaceEvent) {
        // The event object itself carries the id, so it is set before listeners are called.
        RequestGoToRaceEvent->PlayerId = playerId;
        RequestGoToRaceEvent->Raise();
    }
}

REFLECT(MainGameState, GameState) {}

void MainGameState::CopyFrom(const GameState& other) {
    GameState::CopyFrom(other);
    TakeRaceEventOf(other);
}

REFLECT(EventFSMBinding) {
    FIELD(UIEvent);
    FIELD(FsmPrefab);
}

REFLECT(MainPlayerController, PlayerController) {
    FIELD(EventFSMBindingsList);
    METHOD(RequestGoToRace);
}

void MainPlayerController::RequestGoToRace(const std::string& playerId) {
    // Under any other kind of game mode the request is dropped without a message.
    if (const Ref<MainGameMode> mode = SceneSystem::Instance()->CurrentGameMode.As<MainGameMode>())
        mode->RaiseGoToRace(playerId);
}

Step<> MainPlayerController::InitFSM() {
    co_await PlayerController::InitFSM();
    for (const EventFSMBinding& binding : EventFSMBindingsList)
        GameEvent::Register(binding.UIEvent, this, &MainPlayerController::OnConcurrentFSMRequested);
}

void MainPlayerController::UninitFSM() {
    for (const EventFSMBinding& binding : EventFSMBindingsList)
        GameEvent::Unregister(binding.UIEvent, this, &MainPlayerController::OnConcurrentFSMRequested);
    PlayerController::UninitFSM();
}

// One method serves all bindings, so it finds the prefab by comparing the address of the raised
// event. If an event is listed twice, the first binding's prefab is used.
void MainPlayerController::OnConcurrentFSMRequested(GameEvent& e) {
    const auto isFor = [&](const EventFSMBinding& binding) {
        return static_cast<GameEvent*>(binding.UIEvent.Get()) == &e;
    };
    if (const auto binding = std::ranges::find_if(EventFSMBindingsList, isFor); binding != EventFSMBindingsList.end())
        AddFsm(binding->FsmPrefab);
}

REFLECT(MainPlayerState, PlayerState) {}

} // namespace Orvo::Velmora
