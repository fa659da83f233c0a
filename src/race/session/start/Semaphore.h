// The lights of a standing start: shown, lit one by one, put out and hidden. It sits on the game state's object, and
// SemaphoreFSMAction switches it on.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

enum class SemaphoreState { NONE, Show, Progress, ShutDown, Hide };

class Semaphore : public Component {
public:
    void OnFrame() override;

    /// Only the first call does anything.
    void SwitchOn();
    /// Goes on to the next light or phase at once.
    void ProgressSemaphore();
    /// Sets the state and tells the listeners, and no more.
    void ChangeCurrentStatus(SemaphoreState state);
    SemaphoreState CurrentSemaphoreState() const { return m_state; }

    Signal<SemaphoreState> OnSemaphoreStatusChange; ///< Also for each light.
    Asset<GameEvent> SemaphoreProgressEvent;
    Asset<GameEvent> SempahoreShutdownEvent;
    int SemaphoreStep = 5;       ///< The number of lights.
    float TimeToStart = 1.0f;    ///< Seconds before the first light.
    float TimeToProgress = 1.0f; ///< Seconds between lights.
    float TimeToShutDown = 1.0f; ///< Seconds from lights-out to hiding.
    /// Lights lit so far; but still 0 while the listeners hear of the first.
    int CurrentProgressionIndex = 0;

private:
    void RunTimer(SemaphoreState phase, float seconds);

    SemaphoreState m_state = SemaphoreState::NONE;
    float accumulatedDeltaTime = 0.0f;
};

} // namespace Orvo::Velmora
