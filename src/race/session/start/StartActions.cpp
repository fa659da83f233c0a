// The actions with which the game mode's graph runs a start procedure.
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"
#include "race/session/start/RollingStart.h"
#include "race/session/start/Semaphore.h"

namespace Orvo::Velmora {
namespace {

// The current game state must exist here; both callers test the component for null before they use
// it.
template<class T>
Ref<T> FindOnGameState() {
    return SceneSystem::Instance()->CurrentGameState->GetComponent<T>();
}

} // namespace

/// Switches the lights on, and holds its state until they have reached `UnlockState`.
class SemaphoreFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        SemaphoreReference = FindOnGameState<Semaphore>();
        if (!SemaphoreReference) {
            Log::Error("Semaphore reference is null in SemaphoreFSMAction! Exiting State");
            return Finish();
        }
        // The states compare in their declared order, so lights already at Hide satisfy an
        // UnlockState of ShutDown, and an UnlockState of NONE never locks.
        isLocked = SemaphoreReference->CurrentSemaphoreState() < UnlockState;
        const bool alreadyThere = !isLocked;
        // Added before SwitchOn, so that the change to Show is not missed when UnlockState is
        // Show.
        SemaphoreReference->OnSemaphoreStatusChange.Add(this, &SemaphoreFSMAction::OnStatusChange);
        SemaphoreReference->SwitchOn();
        // Only lights that were there before SwitchOn end the state at once; if SwitchOn itself
        // opens the lock, the next OnUpdate ends it.
        if (alreadyThere)
            OnUpdate();
    }

    void OnUpdate() override {
        if (isLocked)
            return;
        Unsubscribe();
        Finish();
    }

    void OnExit() override { Unsubscribe(); }

    SemaphoreState UnlockState = SemaphoreState::NONE;

private:
    // Once open, the lock stays open as the lights go on. Equality is enough, because
    // ProgressSemaphore takes the states one by one.
    void OnStatusChange(SemaphoreState state) { isLocked = isLocked && state != UnlockState; }

    void Unsubscribe() {
        // The member is emptied first, so a second call, such as OnExit after OnUpdate, does
        // nothing.
        if (const Ref<Semaphore> lights = std::exchange(SemaphoreReference, nullptr))
            lights->OnSemaphoreStatusChange.Remove(this, &SemaphoreFSMAction::OnStatusChange);
    }

    bool isLocked = false;
    Ref<Semaphore> SemaphoreReference;
};

REFLECT(SemaphoreFSMAction, FsmAction) {
    FIELD(UnlockState);
}

/// Lets the AI ride the local player's bike until the hand-over, and holds its state until the line.
class RollingStartFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        RollingStartReference = FindOnGameState<RollingStart>();
        if (!RollingStartReference) {
            Log::Error("RollingStart reference is null in RollingStartFSMAction! Exiting State");
            return Finish();
        }
        RollingStart& start = *RollingStartReference;
        start.OnRollingStartStatusChange.Add(this, &RollingStartFsmAction::OnStatusChange);
        start.SwitchOn();
        // Read after SwitchOn, which may have begun the start just now. A start found at ShutDown
        // takes neither branch: control is left as it is, and only Finished is awaited.
        if (start.CurrentRollingStartState() == RollingStartState::AutoDrive)
            SetAutoDrive(true);
        else if (start.CurrentRollingStartState() == RollingStartState::Finished)
            OnStatusChange(RollingStartState::Finished);
    }

    void OnExit() override { Unsubscribe(); }

private:
    static void SetAutoDrive(bool enabled) {
        if (const Ref<PlayerController> player = SceneSystem::Instance()->GetLocalHumanPlayerController())
            player->SetAIControlled(enabled);
    }

    void OnStatusChange(RollingStartState state) {
        // The hand-over returns the bike but keeps the subscription, since the state ends only at
        // Finished.
        if (state == RollingStartState::ShutDown) {
            SetAutoDrive(false);
        } else if (state == RollingStartState::Finished) {
            Unsubscribe();
            Finish();
        }
    }

    void Unsubscribe() {
        if (const Ref<RollingStart> start = std::exchange(RollingStartReference, nullptr))
            start->OnRollingStartStatusChange.Remove(this, &RollingStartFsmAction::OnStatusChange);
    }

    Ref<RollingStart> RollingStartReference;
};

REFLECT(RollingStartFsmAction, FsmAction) {}

} // namespace Orvo::Velmora
