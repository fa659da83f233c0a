// The graph action that refreshes the driver profile, the inventory table and the quests' progress from the backend.
// The graphs run it after the login, after a race session and after anything that the backend changed.
#pragma once

#include "career/userinfo/UserInfoAspect.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

/// Refreshes the profile, the inventory and the quests' progress from the backend. Sends OnSuccess or OnFailure and
/// leaves the state to it.
class VKZGetUserInfoFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

    FsmEvent OnSuccess;
    FsmEvent OnFailure;

    /// Reads the user info and writes it where the game reads it; false when the read failed. Of reads that overlap,
    /// the one started last is the one written: an earlier one may not bring what the backend changed since.
    static Step<bool> Refresh();
    /// Writes a successful result where the game reads it.
    static void Apply(const UserInfoAspect::UserInfoAspectOperationResult& info, const std::string& displayName);

private:
    Step<> Run();
};

} // namespace Orvo::VKZ
