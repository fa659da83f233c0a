/*
 * Starts the IO system on entry and finishes with the event for success or failure. The answer may
 * come before OnEnter returns, so the action can finish while still being entered.
 */
#include "core/io/IOSystemInitFSMAction.h"

#include "core/io/IOSystem.h"

namespace Orvo::Velmora {

REFLECT(IOSystemInitFSMAction, FsmAction) {
    FIELD(successAction);
    FIELD(failureAction);
}

void IOSystemInitFSMAction::OnEnter() {
    IOSystem::Instance()->Init(Handler<void()>(this, &IOSystemInitFSMAction::OnSucceeded),
                               Handler<void(Error)>(this, &IOSystemInitFSMAction::OnFailed));
}

void IOSystemInitFSMAction::OnSucceeded() {
    Finish(successAction);
}

void IOSystemInitFSMAction::OnFailed() {
    Log::Error("IO System initialization failed");
    Finish(failureAction);
}

} // namespace Orvo::Velmora
