// State-machine actions that branch on one of the player's options.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

class EvaluateBoolSettingFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<BoolSettingsVariable> Variable;
    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

class EvaluateObjectIdSettingFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    Asset<ObjectIdSettingsVariable> Variable;
    std::string Comparison; ///< The name of the id that makes the answer true.
    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

} // namespace Orvo::VKZ
