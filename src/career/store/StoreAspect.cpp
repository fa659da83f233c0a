#include "career/store/StoreAspect.h"

#include "career/VKZBackendConstants.h"
#include "career/online/GameFunctionCall.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "core/game/db/GameDBSystem.h"
#include "online/backend/BackendService.h"
#include "online/backend/BackendStoreModule.h"

namespace Orvo::VKZ {
namespace {

using Keys = VKZBackendConstants;

/// The store module of the backend service. Throws MissingReference when the online system has none.
std::shared_ptr<BackendStoreModule> StoreModule() {
    const Ref<BackendService> service = OnlineSystem::Instance()->GetService<BackendService>();
    std::shared_ptr<BackendStoreModule> module = service->GetModule<BackendStoreModule>();
    if (!module)
        throw MissingReference("The backend service has no store module");
    return module;
}

void Conclude(std::string_view operation, const ServiceOperationResult& outcome, AspectOperationResult& result) {
    if (!outcome.Success && outcome.Error) {
        Log::Warning("StoreAspect::{0}() error: {1}", operation, outcome.Error->Reason);
        result.Success = false;
        result.Error = AspectError{.InnerError = outcome.Error};
    } else {
        Log::Info("StoreAspect::{0}() success, purchased item should have been granted", operation);
    }
}

} // namespace

REFLECT(InitCustomBundlePurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(DesiredItem);
    FIELD(SCBundleId);
    FIELD(HCBundleId);
}
REFLECT(InitCustomBundlePurchaseResponse, Velmora::BaseCallResponse) {
    FIELD(TransactionId);
}
REFLECT(ResolveCustomBundlePurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(TransactionId);
}
REFLECT(ConsumeUserOneTimeOfferArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
}
REFLECT(DownloadContentPurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
    FIELD(DeviceId);
}
REFLECT(ManufacturerUnlockPurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
}
REFLECT(StoreAspect, AspectBase) {}
REFLECT(StoreAspectFactory, Velmora::AspectFactory<StoreAspect>) {}

Step<> StoreAspect::Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> result) {
    DBOnlineStoreItem::OnStoreItemReady.Add(this, &StoreAspect::DBOnlineStoreItemOnOnStoreItemReady);
    co_await AspectBase::Init(std::move(system), std::move(result));
}

Step<> StoreAspect::Uninit() {
    DBOnlineStoreItem::OnStoreItemReady.Remove(this, &StoreAspect::DBOnlineStoreItemOnOnStoreItemReady);
    co_await AspectBase::Uninit();
}

void StoreAspect::DBOnlineStoreItemOnOnStoreItemReady(Asset<DBOnlineStoreItem> item) {
    const Asset<DBOnlineStoreItemsTable>& table = GameDBSystem::Instance()->OnlineStoreItemsTable();
    table->AddItem(std::move(item));
    if (table->GetCount() >= _expectedStoreItems)
        _storeReady = true;
}

Step<> StoreAspect::ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                               std::string signature, std::shared_ptr<AspectOperationResult> result) {
    const auto outcome = std::make_shared<ServiceOperationResult>();
    co_await StoreModule()->ValidateGooglePlayPurchase(std::move(currencyCode), price, std::move(receiptJSON),
                                                       std::move(signature), outcome);
    Conclude("ValidateGooglePlayPurchase", *outcome, *result);
}

Step<> StoreAspect::ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                          std::shared_ptr<AspectOperationResult> result) {
    const auto outcome = std::make_shared<ServiceOperationResult>();
    co_await StoreModule()->ValidateApplePurchase(std::move(currencyCode), price, std::move(receipt), outcome);
    Conclude("ValidateApplePurchase", *outcome, *result);
}

Step<> StoreAspect::InitCustomBundlePurchase(std::string playerId, InitCustomBundlePurchaseArguments arguments,
                                             std::shared_ptr<StoreInitCustomBundlePurchaseOperationResult> result) {
    co_await CallGameFunction<InitCustomBundlePurchaseArguments, InitCustomBundlePurchaseResponse>(
        std::move(playerId), std::string(Keys::InitCustomBundlePurchaseFunction), std::move(arguments), result,
        [result](const InitCustomBundlePurchaseResponse& answer) { result->TransactionId = answer.TransactionId; });
}

Step<> StoreAspect::ResolveCustomBundlePurchase(std::string playerId, ResolveCustomBundlePurchaseArguments arguments,
                                                std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ResolveCustomBundlePurchaseFunction),
                              std::move(arguments), result);
}

Step<> StoreAspect::MarkOneTimePurchaseBought(std::string playerId, ConsumeUserOneTimeOfferArguments arguments,
                                              std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ConsumeUserOneTimeOfferFunction),
                              std::move(arguments), result);
}

Step<> StoreAspect::DownloadContentPurchase(std::string playerId, DownloadContentPurchaseArguments arguments,
                                            std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::DownloadContentPurchase), std::move(arguments),
                              result);
}

Step<> StoreAspect::ManufacturerUnlockPurchase(std::string playerId, ManufacturerUnlockPurchaseArguments arguments,
                                               std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ManufacturerUnlockPurchase), std::move(arguments),
                              result);
}

} // namespace Orvo::VKZ
