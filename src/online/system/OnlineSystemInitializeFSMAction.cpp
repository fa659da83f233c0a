/*
 * Finishes the action only after the online system's Init has run to its end.
 */
#include "online/system/OnlineSystemInitializeFSMAction.h"

#include "online/system/OnlineSystem.h"

namespace Orvo::Velmora {

REFLECT(OnlineSystemInitializeFSMAction, FsmAction) {}

Step<> OnlineSystemInitializeFSMAction::Run() {
    co_await OnlineSystem::Instance()->Init();
    Finish();
}

} // namespace Orvo::Velmora
