#include "career/store/StoreAspect.h"

#include "online/backend/BackendService.h"
#include "online/backend/BackendStoreModule.h"

namespace Orvo::VKZ {

REFLECT(StoreAspect, AspectBase) {}
REFLECT(StoreAspectFactory, AspectFactory<StoreAspect>) {}

namespace {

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

} // namespace Orvo::VKZ
