/*
 * Ends a state-machine action as soon as it is entered, with one of two events chosen by a
 * player's option. The value comes from SettingsData on each entry, so a change that is not yet
 * applied already counts.
 */
#include "core/settings/SettingActions.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"

namespace Orvo::VKZ {

REFLECT(EvaluateBoolSettingFsmAction, FsmAction) {
    FIELD(Variable);
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

REFLECT(EvaluateObjectIdSettingFsmAction, FsmAction) {
    FIELD(Variable);
    FIELD(Comparison);
    FIELD(TrueEvent);
    FIELD(FalseEvent);
}

void EvaluateBoolSettingFsmAction::OnEnter() {
    Finish(PlayerDataSystem::GetContainer<SettingsData>()->GetValue(Variable) ? TrueEvent : FalseEvent);
}

void EvaluateObjectIdSettingFsmAction::OnEnter() {
    const ObjectId value = PlayerDataSystem::GetContainer<SettingsData>()->GetValue(Variable);
    Finish(value == ObjectId(Comparison) ? TrueEvent : FalseEvent);
}

} // namespace Orvo::VKZ
