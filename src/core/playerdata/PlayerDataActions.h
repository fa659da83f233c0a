// The framework's state-machine actions for the player data.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

/// Never finishes: the event that it sends moves the machine on.
class InitPlayerDataSystemFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmEvent SuccessEvent;
    FsmEvent FailEvent;
    FsmEvent AlreadyInitEvent;
    FsmText FailureText; ///< Optional. Receives the file and its error before FailEvent is sent.

private:
    Step<> Run();
};

/// Marks the place in a graph where a game puts its own save action. It always fails.
class SavePlayerDataFsmAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

private:
    void OnSaveCompleted(bool success);
};

} // namespace Orvo::Velmora
