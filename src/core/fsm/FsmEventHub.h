// Turns game events into state-machine events for one tree of controllers. Each game event goes to one handler only:
// the last one bound to it, so a child's bindings override its parent's for as long as it lives.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/fsm/FsmEvent.h"

#include <span>

namespace Orvo::Velmora {

class IFsmEventHandler {
public:
    virtual ~IFsmEventHandler() = default;

    virtual void HandleFsmEvent(const FsmEvent& evt) = 0;
};

struct FsmGameEventBinding {
    Asset<Velmora::GameEvent> GameEvent;
    FsmEvent FSMEvent;
};

class FsmEventHub final : public Object {
public:
    void AddEventsHandler(Ref<IFsmEventHandler> handler, std::span<const FsmGameEventBinding> events);
    void RemoveEventsHandler(Ref<IFsmEventHandler> handler);
    /// A UI event passes only when approved, and uses up its approval.
    void HandleGameEvent(GameEvent& evt);

    bool SilenceEventHandler = false;

private:
    struct FsmEventHandlerBinding {
        Ref<IFsmEventHandler> Handler;
        Platform::FsmEvent FsmEvent;
    };

    std::vector<std::pair<Asset<GameEvent>, std::vector<FsmEventHandlerBinding>>> HandlersTable;
};

} // namespace Orvo::Velmora
