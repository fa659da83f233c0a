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
    /// Optional. Receives, before FailEvent is sent, whether a stored file failed, which
    /// SetAsideDamagedSaveFsmAction can then move out of the way.
    FsmBool FileCanBeSetAside;

private:
    Step<> Run();
};

/// Renames the saved file that stopped the start after the date, so that the next start gives its container the
/// default, and the player a way past a damaged file that loses nothing. Sends one of its events.
class SetAsideDamagedSaveFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent SuccessEvent;
    FsmEvent FailEvent;
    FsmText FailureText; ///< Optional. Receives what went wrong before FailEvent is sent.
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
