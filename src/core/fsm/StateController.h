// Lives for one state of a graph. It adds event bindings of its own to the tree, and a subclass adds logic.
#pragma once

#include "core/fsm/FsmEventHub.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class FsmController;

class StateController : public Component, public IFsmEventHandler {
public:
    virtual void Init(Ref<FsmController> controller) { Controller = controller; }
    virtual void Uninit() {}

    void AddBindings(std::span<const FsmGameEventBinding> bindings);
    void RemoveBindings();
    void HandleFsmEvent(const FsmEvent& evt) override;

    Ref<FsmController> Controller;
};

} // namespace Orvo::Velmora
