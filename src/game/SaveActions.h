// State-machine actions that write the player's data to where it is kept. Screens only change it; graphs save it.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

/// Never finishes: the event that it sends moves the machine on.
class VKZSavePlayerDataFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmBool Settings{true};
    FsmBool DriverProfile{true};
    FsmBool Championship{true};
    FsmEvent SuccessEvent;
    FsmEvent FailureEvent;

private:
    Step<> Run();
};

class VKZSavePrefsFsmAction final : public FsmAction {
public:
    void OnEnter() override;
};

} // namespace Orvo::VKZ
