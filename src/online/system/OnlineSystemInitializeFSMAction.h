// The boot step that builds the online services and aspects. It always finishes.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class OnlineSystemInitializeFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

private:
    Step<> Run();
};

} // namespace Orvo::Velmora
