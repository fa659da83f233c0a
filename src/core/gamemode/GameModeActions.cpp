// The actions with which graphs work on the cast: state text, pause, time scale, auto-drive and player readiness.
#include "core/gamemode/GameMode.h"
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"
#include "platform/fsm/InstantActions.h"
#include "platform/scene/Runtime.h"

namespace Orvo::Velmora {

class SetGameStateStateFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        SceneSystem::Instance()->CurrentGameState->SetState(StateId.Value());
        Finish();
    }

    FsmText StateId;
};

REFLECT(SetGameStateStateFsmAction, FsmAction) {
    FIELD(StateId);
}

class PauseGameFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        SetPaused(true);
        Finish();
    }

    void OnExit() override {
        if (UnpauseOnExit)
            SetPaused(false);
    }

    bool UnpauseOnExit = true;

private:
    static void SetPaused(bool paused) {
        if (const Ref<SceneSystem> scenes = SceneSystem::Instance(); scenes && scenes->CurrentGameMode)
            scenes->CurrentGameMode->SetPaused(paused);
    }
};

REFLECT(PauseGameFsmAction, FsmAction) {
    FIELD(UnpauseOnExit);
}

class RequestTogglePauseFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        SceneSystem::Instance()->GetLocalHumanPlayerController()->RequestTogglePause();
        Finish();
    }
};

REFLECT(RequestTogglePauseFsmAction, FsmAction) {}

/// Where the race can first pause. A player who left the window before then, on the grid or in the flight over it,
/// when there was no race to pause, finds it paused rather than ridden without him.
class PauseIfUnfocusedFsmAction final : public InstantAction {
    void Run() override {
        if (!Runtime::Current().HasFocus())
            SceneSystem::Instance()->GetLocalHumanPlayerController()->OnApplicationInterrupted(true);
    }
};

REFLECT(PauseIfUnfocusedFsmAction, InstantAction) {}

class ChangeTimeScaleFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        oldTimeScale = Time::Scale();
        Time::SetScale(timeScale);
        Finish();
    }

    void OnExit() override {
        if (revertOnExit)
            Time::SetScale(oldTimeScale);
    }

    float timeScale = 1.0f;
    bool revertOnExit = false;

private:
    float oldTimeScale = 1.0f;
};

REFLECT(ChangeTimeScaleFsmAction, FsmAction) {
    FIELD(timeScale);
    FIELD(revertOnExit);
}

/// Hands every human player to the AI, or back.
class AutoDriveFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        for (const Ref<PlayerController>& player : SceneSystem::Instance()->PlayerControllers)
            player->SetAIControlled(EnableAutoDrive.Value());
        Finish();
    }

    FsmBool EnableAutoDrive;
};

REFLECT(AutoDriveFSMAction, FsmAction) {
    FIELD(EnableAutoDrive);
}

/// For the player's own graph. The game mode's waits for it with the next action.
class SetPlayerInitializedFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        SceneSystem::Instance()->GetLocalHumanPlayerController()->PlayerState->Initialized = true;
        Finish();
    }
};

REFLECT(SetPlayerInitializedFsmAction, FsmAction) {}

class WaitPlayersInitializedFsmAction final : public FsmAction {
public:
    void OnEnter() override { OnUpdate(); }

    void OnUpdate() override {
        const auto isReady = [](const Ref<PlayerController>& player) {
            return !player->PlayerState->IsHuman || player->PlayerState->Initialized;
        };
        if (std::ranges::all_of(SceneSystem::Instance()->PlayerControllers, isReady))
            Finish();
    }
};

REFLECT(WaitPlayersInitializedFsmAction, FsmAction) {}

} // namespace Orvo::Velmora
