/*
 * Stands between a tree's hub and Controller: it registers itself as the handler and forwards what
 * arrives. Init must set Controller before AddBindings is called.
 */
#include "core/fsm/StateController.h"

#include "core/fsm/FsmController.h"

namespace Orvo::Velmora {

REFLECT(StateController, Component) {}

void StateController::AddBindings(std::span<const FsmGameEventBinding> bindings) {
    Controller->AddEventsHandler(this, bindings);
}

void StateController::RemoveBindings() {
    if (Controller)
        Controller->RemoveEventsHandler(this);
}

void StateController::HandleFsmEvent(const FsmEvent& evt) {
    Controller->HandleFsmEvent(evt);
}

} // namespace Orvo::Velmora
