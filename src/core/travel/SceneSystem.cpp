/*
 * Builds the cast of a scene when TravelSystem reports the load complete, and takes the old cast
 * down in two stages. Before the old scene goes, OnPreTravel shuts down the game mode and releases
 * the controllers, but leaves the game state and player states alive. After the load,
 * AsyncSetupLoadedScene creates the new objects, copies the old states into the new ones and only
 * then releases the old. The new mode is initialised last, when everything it may look up is in
 * place.
 */
#include "core/travel/SceneSystem.h"

#include "core/gamemode/GameMode.h"
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/logging/LogManager.h"
#include "core/travel/SceneData.h"
#include "core/travel/TravelSystem.h"
#include "platform/assets/Addressables.h"

namespace Orvo::Velmora {
namespace {

// A missing object and a missing component end alike: the complaint is logged and the result is
// none.
template<class T>
Ref<T> RoleOf(Ref<SceneObject> object, std::string_view complaint) {
    const Ref<T> role = object ? object->GetComponent<T>() : nullptr;
    if (!role)
        LogManager::Log(LogSeverity::ERROR, LogManager::GAME_MODE_CONTROLLER_LOGCTX, complaint);
    return role;
}

// Used for the game state and the player states, which must still exist after the next scene has
// loaded so that their successors can copy from them.
Step<Ref<SceneObject>> InstantiateLasting(AssetReference prefab) {
    const Ref<SceneObject> object = co_await prefab.Instantiate();
    if (object)
        object->SurviveSceneChanges();
    co_return object;
}

void Release(Ref<Component> role) {
    if (role)
        Addressables::ReleaseInstance(role->Owner());
}

Ref<PlayerController> NthPlayer(const std::vector<Ref<PlayerController>>& players, int n, auto matches) {
    // The count goes down only at a player that matches, because && stops before it at the others.
    // With n = 1 and human, AI, human, the first human lowers n to 0, the AI is passed over and
    // the second human is returned. A negative n gives none.
    for (const Ref<PlayerController>& player : players)
        if (player && player->PlayerState && matches(*player->PlayerState) && n-- == 0)
            return player;
    return nullptr;
}

/// The k-th human copies from the k-th human of the old cast, and likewise the others.
void CopyPlayerStates(const GameState& from, const GameState& to) {
    for (const bool human : {true, false}) {
        const auto ofKind =
            std::views::filter([&](const Ref<PlayerState>& state) { return state && state->IsHuman == human; });
        auto predecessors = from.PlayerStates | ofKind;
        auto predecessor = predecessors.begin();
        // When the new cast is larger, the surplus keeps its fresh values: with 3 AI players
        // before and 5 now, the fourth and fifth copy nothing.
        for (const Ref<PlayerState>& state : to.PlayerStates | ofKind)
            if (predecessor != predecessors.end())
                state->CopyFrom(**predecessor++);
    }
}

} // namespace

REFLECT(SceneSystem, BaseSystem<SceneSystem>) {
    FIELD(SceneConfiguration);
}

void SceneSystem::OnAwake() {
    const Ref<TravelSystem> travel = TravelSystem::Instance();
    if (!travel) {
        Log::Error("SceneSystem unable to register to Travel System");
        return;
    }
    // If the load is already complete, the subscription starts the handler at once, so a system
    // that wakes late still builds its cast.
    travel->SubscribeToLoadComplete({this, &SceneSystem::OnSceneLoadComplete});
    travel->SubscribeToPreTravel({this, &SceneSystem::OnPreTravel});
}

void SceneSystem::OnDestroy() {
    if (const Ref<TravelSystem> travel = TravelSystem::Instance()) {
        travel->UnsubscribeFromPreTravel({this, &SceneSystem::OnPreTravel});
        travel->UnsubscribeFromLoadComplete({this, &SceneSystem::OnSceneLoadComplete});
    }
    BaseSystem::OnDestroy();
}

// Unlike OnPreTravel, this releases the controllers first, so the mode shuts down with an empty
// list of them, and it releases the states too, as no successor will copy them.
Step<> SceneSystem::Uninit() {
    ReleasePlayerControllers();
    co_await ShutDownGameMode();
    ReleaseGameState();
    co_await NextFrame();
}

Ref<PlayerController> SceneSystem::GetPlayerController(int index) const {
    return index >= 0 && index < std::ssize(PlayerControllers) ? PlayerControllers[index] : nullptr;
}

Ref<PlayerController> SceneSystem::GetHumanPlayerController(int idx) const {
    return NthPlayer(PlayerControllers, idx, [](const PlayerState& state) { return state.IsHuman; });
}

Ref<PlayerController> SceneSystem::GetLocalHumanPlayerController(int idx) const {
    return NthPlayer(PlayerControllers, idx, [](const PlayerState& state) { return state.IsLocalHuman(); });
}

void SceneSystem::ReleasePlayerControllers() {
    // The member is emptied before the first release, so a lookup made meanwhile finds no
    // controller that is on its way out.
    for (const Ref<PlayerController>& controller : std::exchange(PlayerControllers, {}))
        Release(controller);
    // The mode was given its own copy of the list in AsyncSetupLoadedScene, which would otherwise
    // still refer to the released controllers.
    if (CurrentGameMode)
        CurrentGameMode->PlayerControllers.clear();
}

void SceneSystem::ReleaseGameMode() {
    Release(std::exchange(CurrentGameMode, nullptr));
}

void SceneSystem::ReleaseGameState() {
    // The player states are reached only through the game state's list, so they are released
    // before it.
    if (CurrentGameState)
        for (const Ref<PlayerState>& state : std::exchange(CurrentGameState->PlayerStates, {}))
            Release(state);
    Release(std::exchange(CurrentGameState, nullptr));
}

Step<> SceneSystem::ShutDownGameMode() {
    if (CurrentGameMode) {
        // A failure must not leave this step, or the mode would not be released below and
        // OnPreTravel would not get to the controllers.
        try {
            co_await CurrentGameMode->Uninit();
        } catch (const std::exception& error) {
            // In a soft reboot its object is destroyed under it, which is no fault.
            if (CurrentGameMode)
                Log::Error("{} failed to shut down: {}", CurrentGameMode->Describe(), error.what());
        }
    }
    ReleaseGameMode();
}

Step<> SceneSystem::OnPreTravel() {
    co_await ShutDownGameMode();
    ReleasePlayerControllers();
    co_await NextFrame();
}

Step<> SceneSystem::OnSceneLoadComplete() {
    return AsyncSetupLoadedScene();
}

Step<> SceneSystem::AsyncSetupLoadedScene() {
    // Kept in a local, because the steps below wait and SceneConfiguration may be set anew
    // meanwhile; the whole cast must come from one configuration.
    const Asset<SceneData> cast = SceneConfiguration;
    if (!cast) {
        // A scene without a cast ends the handing on: the next scene that has one starts with
        // fresh states.
        ReleaseGameState();
        co_return;
    }

    const Ref<SceneObject> modeObject = co_await cast->GameModePrefab.Instantiate();
    const Ref<SceneObject> stateObject = co_await InstantiateLasting(cast->GameStatePrefab);
    const Ref<GameMode> mode = RoleOf<GameMode>(modeObject, "New GameMode prefab has no GM Component!!!");
    if (!mode)
        co_return;
    const auto state = RoleOf<GameState>(stateObject, "New GameState prefab has no GameState Component!!!");
    if (!state)
        co_return;

    PlayerControllers.clear();
    std::vector<Ref<PlayerState>> playerStates;
    // Humans take the first indices, which gives PlayerControllers its order. With NumHuman 1 and
    // NumAI 3, index 0 is the human and 1 to 3 are the AI players.
    for (uint32_t index = 0; index < cast->NumHuman + cast->NumAI; ++index) {
        const Ref<PlayerState> playerState = co_await AddPlayer(cast, index);
        if (!playerState)
            co_return;
        playerStates.push_back(playerState);
    }
    state->PlayerStates = std::move(playerStates);
    mode->PlayerControllers = PlayerControllers;
    mode->SetGameState(state);

    // The old states are copied before they are released, and both happen before CurrentGameState
    // is replaced, since ReleaseGameState releases whatever that member refers to and would
    // otherwise take the new state.
    if (CurrentGameState) {
        CopyPlayerStates(*CurrentGameState, *state);
        state->CopyFrom(*CurrentGameState);
        ReleaseGameState();
    }
    CurrentGameMode = mode;
    CurrentGameState = state;
    // Comes after the members are set, so that Init can reach the cast through this system. If it
    // throws, the mode is already current, and the next travel still shuts it down and releases
    // it.
    co_await mode->Init();
}

Step<Ref<PlayerState>> SceneSystem::AddPlayer(Asset<SceneData> cast, uint32_t index) {
    const Ref<SceneObject> controllerObject = co_await cast->PlayerControllerPrefab.Instantiate();
    const Ref<SceneObject> stateObject = co_await InstantiateLasting(cast->PlayerStatePrefab);
    const auto controller =
        RoleOf<PlayerController>(controllerObject, "New PlayerController prefab has no PlayerController Component!!!");
    if (!controller)
        co_return nullptr;
    const auto state = RoleOf<PlayerState>(stateObject, "New PlayerState prefab has no PlayerState Component!!!");
    if (!state)
        co_return nullptr;

    state->IsLocal = true;
    state->IsAIControlled = false;
    state->IsHuman = index < cast->NumHuman;
    // Each kind is numbered from 0: with one human, index 2 is AI number 1. An AI player's number,
    // from which its GUID is made, thus does not depend on how many humans there are.
    const uint32_t indexAmongItsKind = state->IsHuman ? index : index - cast->NumHuman;
    state->GUID = PlayerState::MakePlayerGUID(static_cast<int>(indexAmongItsKind), !state->IsHuman);
    controller->PlayerState = state;
    PlayerControllers.push_back(controller);
    co_return state;
}

} // namespace Orvo::Velmora
