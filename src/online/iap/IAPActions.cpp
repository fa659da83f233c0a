/*
 * Lets state graphs start the store and buy the selected shop item through the running platform's
 * adapter. Entering either action looks up that adapter and ends at once with the failure event
 * when there is none; otherwise a routine waits for the purchasing code and turns its result into
 * an event. The result is shared with the awaited routine, which writes success or an error into
 * it.
 */
#include "online/iap/IAPActions.h"

#include "career/menu/VKZMainPlayerState.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "online/iap/IAPSystem.h"

namespace Orvo::Velmora::IAP {

REFLECT(InitIAPSystemFSMAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(FailEvent);
}

void InitIAPSystemFSMAction::OnEnter() {
    _currAdapter = IAPSystem::Instance()->CurrentPlatformAdapter();
    if (!_currAdapter)
        return Finish(FailEvent);
    StartStep(Run());
}

Step<> InitIAPSystemFSMAction::Run() {
    const auto result = std::make_shared<IAPAdapterOperationResult>();
    // OnEnter has ruled out a missing adapter, for which Init would leave the preset success in
    // the result.
    co_await IAPSystem::Instance()->Init(result);
    if (!result->Success)
        Log::Error("[InitIAPSystemFSMAction] IAPError: {0}", result->Error ? result->Error->Error : "");
    Finish(result->Success ? SuccessEvent : FailEvent);
}

} // namespace Orvo::Velmora::IAP

namespace Orvo::VKZ {

REFLECT_ENUM(IAPSystemOperationFSMAction::IAPSystemOperation, PURCHASE_ITEM);

REFLECT(IAPSystemOperationFSMAction, FsmAction) {
    FIELD(TargetOperation);
    FIELD(OnIAPOperationSuccess);
    FIELD(OnIAPOperationFailure);
}

void IAPSystemOperationFSMAction::OnEnter() {
    _iapAdapter = IAP::IAPSystem::Instance()->CurrentPlatformAdapter();
    if (!_iapAdapter)
        return Finish(OnIAPOperationFailure);
    switch (TargetOperation) {
    case IAPSystemOperation::PURCHASE_ITEM: StartStep(PurchaseSelectedItem()); break;
    }
}

Step<> IAPSystemOperationFSMAction::PurchaseSelectedItem() {
    const Asset<DBOnlineStoreItem> item = VKZMainPlayerState::OfLocalHuman()->CurrentlySelectedShopItem;
    const auto result = std::make_shared<IAP::IAPAdapterOperationResult>();
    co_await _iapAdapter->PerformPurchase(item->GetId(), result);
    if (result->Success) {
        Finish(OnIAPOperationSuccess);
    } else {
        // The event goes out here, so the Finish below carries none.
        Send(OnIAPOperationFailure);
        Log::Error("[IAPSystemOperationFSMAction] IAPError: {0}", result->Error ? result->Error->Error : "");
        Finish();
    }
}

} // namespace Orvo::VKZ
