/*
 * Two state-machine actions that save: one awaits the player-data system and reports the outcome
 * as an event, the other saves the preferences and finishes at once.
 */
#include "game/SaveActions.h"

#include "core/settings/VKZPrefs.h"
#include "game/VKZPlayerDataSystem.h"

namespace Orvo::VKZ {

REFLECT(VKZSavePlayerDataFSMAction, FsmAction) {
    FIELD(Settings);
    FIELD(DriverProfile);
    FIELD(Championship);
    FIELD(SuccessEvent);
    FIELD(FailureEvent);
}

REFLECT(VKZSavePrefsFsmAction, FsmAction) {}

Step<> VKZSavePlayerDataFSMAction::Run() {
    using Type = VKZPlayerDataSystem::SaveDataType;
    const auto flagIf = [](const FsmBool& wanted, Type flag) { return wanted.Value() ? flag : Type::None; };
    // With only Settings and Championship on, 1 | 0 | 4 gives 5. All three off gives None, which
    // SaveData refuses.
    const Type types = flagIf(Settings, Type::Settings) | flagIf(DriverProfile, Type::DriverProfile) |
                       flagIf(Championship, Type::Championship);

    const PlayerDataSystem::SaveDataResult result = co_await VKZPlayerDataSystem::Instance()->SaveData(types);
    Send(result.Error ? FailureEvent : SuccessEvent);
}

void VKZSavePrefsFsmAction::OnEnter() {
    VKZPrefs::Save();
    Finish();
}

} // namespace Orvo::VKZ
