/*
 * Times the phases of a sequence that runs from Show through Progress and ShutDown to Hide.
 * OnFrame feeds the frame time into one accumulator that the phases share, and ProgressSemaphore
 * moves on once it reaches the length of the current phase. It raises the status signal first and
 * then the phase's asset event, if there is one.
 */
#include "race/session/start/Semaphore.h"

namespace Orvo::Velmora {

REFLECT_ENUM(SemaphoreState, NONE, Show, Progress, ShutDown, Hide);

REFLECT(Semaphore, Component) {
    FIELD(SemaphoreProgressEvent);
    FIELD(SempahoreShutdownEvent);
    FIELD(SemaphoreStep);
    FIELD(TimeToStart);
    FIELD(TimeToProgress);
    FIELD(TimeToShutDown);
}

void Semaphore::OnFrame() {
    // A frame that ends one phase also counts into the next.
    RunTimer(SemaphoreState::Show, TimeToStart);
    RunTimer(SemaphoreState::Progress, TimeToProgress);
    RunTimer(SemaphoreState::ShutDown, TimeToShutDown);
}

void Semaphore::RunTimer(SemaphoreState phase, float seconds) {
    if (m_state != phase)
        return;
    accumulatedDeltaTime += Time::Delta();
    if (seconds <= accumulatedDeltaTime)
        ProgressSemaphore();
}

void Semaphore::SwitchOn() {
    if (m_state != SemaphoreState::NONE)
        return;
    accumulatedDeltaTime = 0.0f;
    ChangeCurrentStatus(SemaphoreState::Show);
}

void Semaphore::ProgressSemaphore() {
    switch (m_state) {
    case SemaphoreState::Show:
        CurrentProgressionIndex = 0;
        accumulatedDeltaTime = 0.0f;
        ChangeCurrentStatus(SemaphoreState::Progress);
        GameEvent::RaiseIfSet(SemaphoreProgressEvent);
        CurrentProgressionIndex = 1;
        break;
    case SemaphoreState::Progress:
        accumulatedDeltaTime = 0.0f;
        // With SemaphoreStep 5 and every time at 1 s, the lights come at about 1, 2, 3, 4 and 5 s,
        // lights-out at 6 s and hiding at 7 s.
        if (CurrentProgressionIndex < SemaphoreStep) {
            // Counted before the signal, so listeners read the number of the light they hear of.
            ++CurrentProgressionIndex;
            ChangeCurrentStatus(SemaphoreState::Progress);
            GameEvent::RaiseIfSet(SemaphoreProgressEvent);
        } else {
            ChangeCurrentStatus(SemaphoreState::ShutDown);
            GameEvent::RaiseIfSet(SempahoreShutdownEvent);
        }
        break;
    case SemaphoreState::ShutDown: ChangeCurrentStatus(SemaphoreState::Hide); break;
    case SemaphoreState::NONE:
    case SemaphoreState::Hide: break;
    }
}

void Semaphore::ChangeCurrentStatus(SemaphoreState state) {
    m_state = state;
    OnSemaphoreStatusChange.Raise(state);
}

} // namespace Orvo::Velmora
