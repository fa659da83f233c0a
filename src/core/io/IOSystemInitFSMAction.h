// The boot step that makes the IO system usable. It comes before the player data.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class IOSystemInitFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent successAction;
    FsmEvent failureAction;

private:
    void OnSucceeded();
    void OnFailed();
};

} // namespace Orvo::Velmora
