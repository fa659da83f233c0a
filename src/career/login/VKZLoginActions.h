// The boot's login and the logout, as graph actions. Each sends exactly one of its events and leaves the state to it.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

/// Logs in and installs what the server's answer brings: the bike-stat definition, the prices and free keys in the
/// game database, and the day's quests in the quest table.
class VKZLoginFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmEvent successEvent;
    FsmEvent failureEvent;
    FsmEvent DeviceIdMismatchEvent; ///< Another device holds the account: a login with ForceDevice takes it over.
    FsmEvent OutdatedVersionEvent;
    FsmBool ForceDevice;

private:
    Step<> Run();
};

class VKZLogoutFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmEvent successEvent;
    FsmEvent failureEvent;
    FsmEvent DeviceIdMismatchEvent;

private:
    Step<> Run();
};

} // namespace Orvo::VKZ
