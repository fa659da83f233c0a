// State-machine actions that raise game events.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class RaiseGameEventFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<GameEvent> EventToRaise; ///< Optional.
};

class RaiseObjectIdEventFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<ObjectIdEvent> ObjectIdEventToInvoke; ///< Without it the action never finishes.
    FsmText ObjectIdToSend;                     ///< An empty text sends a null id.
};

} // namespace Orvo::Velmora
