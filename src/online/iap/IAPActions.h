// The purchasing steps of the graphs: initialising the store at boot, and buying the shop's selected item. Each sends
// one of its two events when its routine has ended.
#pragma once

#include "online/iap/IAPAdapter.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora::IAP {

class InitIAPSystemFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent SuccessEvent;
    FsmEvent FailEvent;

private:
    Step<> Run();

    Ref<IAPAdapter> _currAdapter;
};

} // namespace Orvo::Velmora::IAP

namespace Orvo::VKZ {

class IAPSystemOperationFSMAction final : public FsmAction {
public:
    enum class IAPSystemOperation { PURCHASE_ITEM };

    void OnEnter() override;

    IAPSystemOperation TargetOperation = IAPSystemOperation::PURCHASE_ITEM;
    FsmEvent OnIAPOperationSuccess;
    FsmEvent OnIAPOperationFailure;

private:
    Step<> PurchaseSelectedItem();

    Ref<IAP::IAPAdapter> _iapAdapter;
};

} // namespace Orvo::VKZ
