/*
 * Drives the opacity of the two start overlays from the state of the start procedure. On opening,
 * each view finds its start component on the current game state, applies the present state once,
 * then listens for changes. It stops listening both when it is closed and when it is destroyed.
 */
#include "ui/racehud/StartOverlays.h"

#include "platform/ui/Canvas.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {
namespace {

/// Throws MissingReference outside a race, or when the game state has no such start.
template<class T>
Ref<T> StartOfGameState() {
    const Ref<RaceGameState> state = RaceGameState::Current();
    // No game state gives a null start as well, so the one check below covers both cases.
    const Ref<T> start = state ? state->GetComponent<T>() : nullptr;
    if (!start)
        ThrowMissingReference(typeid(T*));
    return start;
}

} // namespace

REFLECT(SemaphoreViewController, ViewController) {
    FIELD(semaphore);
    FIELD(semaphoreOn);
    FIELD(semaphoreOff);
}

REFLECT(RollingStartViewController, ViewController) {
    FIELD(rollingStart);
    FIELD(canvasGroup);
}

void SemaphoreViewController::OnInit() {
    semaphore = StartOfGameState<Semaphore>();
    // Applied by hand before subscribing, since the subscription is for later changes and the
    // overlay must match the present state from the outset.
    OnSemaphoreStatusChange(semaphore->CurrentSemaphoreState());
    semaphore->OnSemaphoreStatusChange.Add(this, &SemaphoreViewController::OnSemaphoreStatusChange);
}

void SemaphoreViewController::OnSemaphoreStatusChange(SemaphoreState state) {
    // The pair holds the opacity of the lit and the unlit row. Both are set on every change, so no
    // state depends on the one before it.
    const auto [on, off] = [state] {
        switch (state) {
        case SemaphoreState::Show: return std::pair(0.0f, 1.0f);
        case SemaphoreState::Progress: return std::pair(1.0f, 1.0f);
        case SemaphoreState::ShutDown: return std::pair(0.0f, 1.0f);
        default: return std::pair(0.0f, 0.0f);
        }
    }();
    semaphoreOn->SetAlpha(on);
    semaphoreOff->SetAlpha(off);
}

void SemaphoreViewController::Unsubscribe() {
    // The reference is still null if OnInit threw or never ran. OnUnInit and OnDestroy may both
    // come here.
    if (semaphore)
        semaphore->OnSemaphoreStatusChange.RemoveAll(this);
}

void SemaphoreViewController::OnDestroy() {
    Unsubscribe();
    ViewController::OnDestroy();
}

void RollingStartViewController::OnInit() {
    rollingStart = StartOfGameState<RollingStart>();
    OnRollingStartStatusChange(rollingStart->CurrentRollingStartState());
    rollingStart->OnRollingStartStatusChange.Add(this, &RollingStartViewController::OnRollingStartStatusChange);
}

void RollingStartViewController::OnRollingStartStatusChange(RollingStartState state) {
    // There is no default, so a state not listed would leave the opacity as it was.
    switch (state) {
    case RollingStartState::AutoDrive: canvasGroup->SetAlpha(1.0f); break;
    case RollingStartState::NONE:
    case RollingStartState::ShutDown:
    case RollingStartState::Finished: canvasGroup->SetAlpha(0.0f); break;
    }
}

void RollingStartViewController::Unsubscribe() {
    if (rollingStart)
        rollingStart->OnRollingStartStatusChange.RemoveAll(this);
}

void RollingStartViewController::OnDestroy() {
    Unsubscribe();
    ViewController::OnDestroy();
}

} // namespace Orvo::Velmora
