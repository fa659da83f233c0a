/*
 * Lets a graph start the player data, get past a saved file that stops the start, and mark where a
 * game saves. The start action writes the failure, and whether a file can be moved, into graph
 * variables; with these a graph can choose to enter the set-aside action and then start again. All
 * of them work on the one PlayerDataSystem instance, which keeps the failure between the actions.
 */
#include "core/playerdata/PlayerDataActions.h"

#include "core/playerdata/PlayerDataSystem.h"

namespace Orvo::Velmora {

REFLECT(InitPlayerDataSystemFSMAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
    FIELD(AlreadyInitEvent);
    FIELD(FailureText);
    FIELD(FileCanBeSetAside);
}

REFLECT(SetAsideDamagedSaveFsmAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
    FIELD(FailureText);
}

REFLECT(SavePlayerDataFsmAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

Step<> InitPlayerDataSystemFSMAction::Run() {
    const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance();
    if (system->Inited())
        co_return Send(AlreadyInitEvent);

    co_await system->Init();
    // Written only after a failure; a successful start leaves the text as it was.
    if (const auto& failure = system->LastInitFailure())
        FailureText.SetValue(failure->ToString());
    // The variables are set before Send, because the event may lead to a state that reads them.
    FileCanBeSetAside.SetValue(system->CanSetAsideFailedFile());
    Send(system->Inited() ? SuccessEvent : FailEvent);
}

void SetAsideDamagedSaveFsmAction::OnEnter() {
    const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance();
    const std::string file = system && system->LastInitFailure() ? system->LastInitFailure()->FileName : "";
    const PlayerDataSystem::SetAsideResult result =
        system ? system->SetAsideFailedFile() : PlayerDataSystem::SetAsideResult{};
    // Without a system the result is a default one with no error in it, so the system has to be
    // tested as well.
    if (!system || result.Error) {
        const std::string reason = result.Error ? result.Error->ToString() : "There is no player data system";
        Log::Error("The damaged file could not be set aside: {0}", reason);
        FailureText.SetValue(reason);
        return Send(FailEvent);
    }
    Log::Warning("{0} could not be read, and was kept as {1}; it starts afresh", file, result.NewName);
    Send(SuccessEvent);
}

void SavePlayerDataFsmAction::OnEnter() {
    PlayerDataSystem::Instance()->SaveEvent.Add(this, &SavePlayerDataFsmAction::OnSaveCompleted);
    Log::Error("This action MUST BE REPLACED, YOU SHALL NOT PASS.");
    Send(FailEvent);
}

// Takes back the subscription made in OnEnter, unless the system is gone by now.
void SavePlayerDataFsmAction::OnExit() {
    if (const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance())
        system->SaveEvent.Remove(this, &SavePlayerDataFsmAction::OnSaveCompleted);
}

void SavePlayerDataFsmAction::OnSaveCompleted(bool success) {
    Log::Info("SavePlayerDataFsmAction::OnSaveCompleted {0}", success ? "Success" : "Failure");
    Finish(success ? SuccessEvent : FailEvent);
}

} // namespace Orvo::Velmora
