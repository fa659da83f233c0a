#include "core/playerdata/PlayerDataActions.h"

#include "core/playerdata/PlayerDataSystem.h"

namespace Orvo::Velmora {

REFLECT(InitPlayerDataSystemFSMAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
    FIELD(AlreadyInitEvent);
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
    if (const auto& failure = system->LastInitFailure())
        FailureText.SetValue(failure->ToString());
    Send(system->Inited() ? SuccessEvent : FailEvent);
}

void SavePlayerDataFsmAction::OnEnter() {
    PlayerDataSystem::Instance()->SaveEvent.Add(this, &SavePlayerDataFsmAction::OnSaveCompleted);
    Log::Error("This action MUST BE REPLACED, YOU SHALL NOT PASS.");
    Send(FailEvent);
}

void SavePlayerDataFsmAction::OnExit() {
    if (const Ref<PlayerDataSystem> system = PlayerDataSystem::Instance())
        system->SaveEvent.Remove(this, &SavePlayerDataFsmAction::OnSaveCompleted);
}

void SavePlayerDataFsmAction::OnSaveCompleted(bool success) {
    Log::Info("SavePlayerDataFsmAction::OnSaveCompleted {0}", success ? "Success" : "Failure");
    Finish(success ? SuccessEvent : FailEvent);
}

} // namespace Orvo::Velmora
