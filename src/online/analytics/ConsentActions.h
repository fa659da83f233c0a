// The player is asked once for consent to data processing. Two stored flags keep the outcome ("GDPR": asked,
// "GDPRConsent": granted); these actions let the graphs set and test them. Nothing in the code switches on them: the
// graphs branch, and start analytics only where they say. Writing a flag does not save the preferences.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

class SetGdprPermissionAskedFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    bool Value = false;
};

class EvaluateGdprPermissionAskedFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

class EvaluateGdprPermissionGrantedFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent TrueEvent;
    FsmEvent FalseEvent;
};

} // namespace Orvo::VKZ
