// A start at speed: the AI rides the player's bike to a checkpoint and hands it over, and the start is finished at the
// line. It sits on the game state's object, and RollingStartFsmAction switches it on and swaps the control.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

enum class RollingStartState { NONE, AutoDrive, ShutDown, Finished };

class RollingStartEvent : public GameEvent {};

class RollingStart : public Component {
public:
    void OnDestroy() override;

    /// Only the first call does anything.
    void SwitchOn();
    /// Sets the state and tells the listeners, and no more.
    void ChangeCurrentStatus(RollingStartState state);
    RollingStartState CurrentRollingStartState() const { return currentRollingStartState; }

    Signal<RollingStartState> OnRollingStartStatusChange;
    Asset<GameEvent> RollingStartProgressEvent; ///< At the beginning, and at the hand-over.
    Asset<GameEvent> RollingStartFinishedEvent;
    Asset<GameEvent> ShutdownCheckpointReached; ///< Where the AI hands over.
    Asset<GameEvent> FinishLineCheckpointReached;

private:
    void OnShutdownCheckpoint();
    void OnFinishLine();

    RollingStartState currentRollingStartState = RollingStartState::NONE;
};

} // namespace Orvo::Velmora
