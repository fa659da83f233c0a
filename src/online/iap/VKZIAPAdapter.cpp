/*
 * Carries a purchase from the shop's request through the store's answer to the backend's verdict.
 * PerformPurchase asks the store to sell and waits on CurrentStatus. The store answers through
 * ProcessPurchase, which starts ValidatePurchase; ConcludeValidation then calls OnPurchaseSuccess
 * or OnPurchaseFailed, and these release the waiting routine. Initialisation works the same way,
 * with _initComplete as the flag. m_awaited tells an outcome that a routine waits for from one
 * that the store delivers unasked.
 */
#include "online/iap/VKZIAPAdapter.h"

#include "career/profile/DriverProfileDataController.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "career/userinfo/VKZGetUserInfoFSMAction.h"
#include "db/VKZGameDBSystem.h"
#include "platform/reflect/DataNode.h"

#include <algorithm>

namespace Orvo::VKZ {

REFLECT_ENUM(VKZIAPAdapter::PurchaseStatus, IDLE, PURCHASING, SUCCESS, ERROR);

REFLECT(VKZIAPAdapter, IAP::IAPAdapter) {
    FIELD(ProfileChangedEvent);
}

namespace {

/// Ends the wait however the routine ends, also when it is stopped.
struct AwaitedPurchase {
    explicit AwaitedPurchase(bool& awaited) : Awaited(awaited) { Awaited = true; }
    ~AwaitedPurchase() { Awaited = false; }

    bool& Awaited;
};

} // namespace

void VKZIAPAdapter::OnInitialized(Ref<Purchasing::IStoreController> controller,
                                  Ref<Purchasing::IExtensionProvider> extensions) {
    // The prices are set before the base call, which reports success and so ends the wait in Init:
    // whoever goes on from there finds them in place. A product with no item in the table is
    // passed over.
    const Asset<DBOnlineStoreItemsTable>& table = GameDBSystem::Instance()->OnlineStoreItemsTable();
    for (const std::shared_ptr<Purchasing::Product>& product : controller->Products())
        if (const Asset<DBOnlineStoreItem> item = table->GetItemById(ObjectId(product->Definition.Id)))
            item->LocalizedPrice = product->Metadata.LocalizedPriceString;
    IAPAdapter::OnInitialized(controller, extensions);
}

void VKZIAPAdapter::OnInitSuccess() {
    IAPAdapter::OnInitSuccess();
    _initComplete = true;
}

void VKZIAPAdapter::OnInitFailed() {
    IAPAdapter::OnInitFailed();
    // A failure ends the wait just as a success does; Init learns which it was from IsInitialized.
    _initComplete = true;
}

void VKZIAPAdapter::OnPurchaseSuccess() {
    // Only the waiting routine sets SUCCESS or ERROR back to IDLE. With no such routine the status
    // must become IDLE here, or PerformPurchase would refuse later purchases as if one were still
    // in process.
    CurrentStatus = m_awaited ? PurchaseStatus::SUCCESS : PurchaseStatus::IDLE;
    if (!m_awaited)
        StartStep(ShowUnawaitedGrant());
    IAPAdapter::OnPurchaseSuccess();
}

Step<> VKZIAPAdapter::ShowUnawaitedGrant() {
    // A game without the user info has nothing to show it in.
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    if (!online || !online->FindAspect<UserInfoAspect>() || !DriverProfileDataController::Get())
        co_return;
    if (co_await VKZGetUserInfoFSMAction::Refresh() && ProfileChangedEvent)
        ProfileChangedEvent->Raise();
}

void VKZIAPAdapter::OnPurchaseFailed() {
    CurrentStatus = m_awaited ? PurchaseStatus::ERROR : PurchaseStatus::IDLE;
    IAPAdapter::OnPurchaseFailed();
}

Step<> VKZIAPAdapter::Init(std::shared_ptr<IAP::IAPAdapterOperationResult> result) {
    // Cleared before the store starts, because InitializePurchasing may already set it.
    _initComplete = false;
    co_await InitializePurchasing();
    co_await WaitUntil([this] { return _initComplete; });
    if (IsInitialized()) {
        result->Success = true;
        result->Error.reset();
    } else {
        result->Success = false;
        result->Error = IAP::IAPAdapterOperationError{"Initialization failed"};
    }
}

Step<> VKZIAPAdapter::InitializePurchasing() {
    // An adapter that is already initialised keeps its catalog and does not make Init wait, though
    // the store is started again in either case. Otherwise the catalog must be filled first: the
    // product registration reads it, and IsInitialized needs it.
    if (IsInitialized())
        _initComplete = true;
    else
        Catalog = GameDBSystem::Instance()->OnlineStoreItemsTable()->GetIAPItems();
    InitPurchaseFromBuilder(
        Purchasing::ConfigurationBuilder::Instance(Purchasing::StandardPurchasingModule::Instance(m_store)));
    co_return;
}

Purchasing::PurchaseProcessingResult
VKZIAPAdapter::ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) {
    // Complete lets the store finish a purchase that cannot be validated, while Pending holds it
    // until ConcludeValidation confirms it.
    if (!CanValidate(purchaseEvent.PurchasedProduct))
        return Purchasing::PurchaseProcessingResult::Complete;
    StartStep(ValidatePurchase(purchaseEvent.PurchasedProduct));
    return Purchasing::PurchaseProcessingResult::Pending;
}

Step<> VKZIAPAdapter::ValidatePurchase(std::shared_ptr<Purchasing::Product> product) {
    Log::Info("[IAPSystem] Processing transaction: {0}", product->TransactionID);
    const auto result = std::make_shared<AspectOperationResult>();
    try {
        co_await SendReceipt(product, result);
    } catch (const DataError& error) {
        Log::Warning("[IAPSystem] The receipt of transaction {0} cannot be read, so it stays pending: {1}",
                     product->TransactionID, error.what());
        // Without this call a routine waiting for the purchase would stay in PURCHASING for ever.
        OnPurchaseFailed();
        co_return;
    }
    ConcludeValidation(*product, *result, m_failureLog);
}

void VKZIAPAdapter::PerformPurchase(ObjectId productId) {
    // This method has no result to write to, so its refusals go through OnPurchaseFailed, which
    // sets ERROR when a routine is waiting.
    if (!IsInitialized()) {
        Log::Warning("[IAPSystem] Purchasing has not been initialized yet");
        return OnPurchaseFailed();
    }
    const Asset<DBOnlineStoreItem> item = GameDBSystem::Instance()->OnlineStoreItemsTable()->GetItemById(productId);
    if (!item) {
        Log::Error("[IAPSystem] Item: '{0}' not in the store table", productId.GetName());
        return OnPurchaseFailed();
    }
    const auto sameProduct = [&](const Asset<DBOnlineStoreItem>& entry) { return entry->RemoteId == item->RemoteId; };
    // Catalog can be dereferenced because IsInitialized above has also checked that it holds a
    // value.
    if (std::ranges::any_of(*Catalog, sameProduct)) {
        m_StoreController->InitiatePurchase(item->RemoteId);
    } else {
        Log::Error("[IAPSystem] Item: '{0}' not in IAPSystem purchasable items catalog", item->RemoteId);
        OnPurchaseFailed();
    }
}

Step<> VKZIAPAdapter::PerformPurchase(ObjectId productId, std::shared_ptr<IAP::IAPAdapterOperationResult> result) {
    if (CurrentStatus != PurchaseStatus::IDLE) {
        result->Success = false;
        result->Error = IAP::IAPAdapterOperationError{"Another purchase is in process"};
        co_return;
    }
    // The flag and the status are both set before the purchase starts, since it can fail within
    // the call. Set afterwards, PURCHASING would overwrite that ERROR and the wait would never
    // end.
    const AwaitedPurchase awaited(m_awaited);
    CurrentStatus = PurchaseStatus::PURCHASING;
    PerformPurchase(productId);
    co_await WaitUntil(
        [this] { return CurrentStatus == PurchaseStatus::SUCCESS || CurrentStatus == PurchaseStatus::ERROR; });

    if (CurrentStatus == PurchaseStatus::SUCCESS) {
        result->Success = true;
        result->Error.reset();
    } else {
        result->Success = false;
        result->Error = IAP::IAPAdapterOperationError{"IAP purchase failed"};
    }
    CurrentStatus = PurchaseStatus::IDLE;
}

bool VKZIAPAdapter::CanValidate(const std::shared_ptr<Purchasing::Product>& product) {
    if (IsInitialized() && product && product->HasReceipt())
        return true;
    if (IsInitialized())
        Log::Warning("{0}", product ? "[IAPSystem] Attempted to process purchase with no receipt: ignoring"
                                    : "[IAPSystem] Attempted to process purchase with unknown product. Ignoring");
    OnPurchaseFailed();
    return false;
}

void VKZIAPAdapter::ConcludeValidation(const Purchasing::Product& product, const AspectOperationResult& result,
                                       std::string_view failureLog) {
    const std::optional<ServiceError>& inner = result.Error ? result.Error->InnerError : std::nullopt;
    if (result.Error)
        Log::Warning("{0}{1}'", failureLog, inner ? inner->Reason : "");
    // With no error the purchase is confirmed and succeeds. With an inner error marked Refused it
    // is confirmed in the store too, yet fails for the player. With an error that has no inner
    // one, or one not marked Refused, it fails and is not confirmed.
    const bool judged = !result.Error || (inner && inner->Refused);
    if (judged && m_StoreController)
        m_StoreController->ConfirmPendingPurchase(product);
    else if (!judged)
        Log::Warning("[IAPSystem] Transaction {0} was not judged, and stays pending", product.TransactionID);
    if (result.Error)
        OnPurchaseFailed();
    else
        OnPurchaseSuccess();
}

} // namespace Orvo::VKZ
