#include "online/backend/BackendStoreModule.h"

#include "platform/device/Log.h"

namespace Orvo::Velmora {

Step<> BackendStoreModule::ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                                      std::string signature,
                                                      std::shared_ptr<ServiceOperationResult> result) {
    co_await Validate(true,
                      {.CurrencyCode = std::move(currencyCode),
                       .PurchasePrice = price,
                       .ReceiptJson = std::move(receiptJSON),
                       .Signature = std::move(signature)},
                      std::move(result));
}

Step<> BackendStoreModule::ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                                 std::shared_ptr<ServiceOperationResult> result) {
    co_await Validate(
        false, {.CurrencyCode = std::move(currencyCode), .PurchasePrice = price, .ReceiptData = std::move(receipt)},
        std::move(result));
}

Step<> BackendStoreModule::Validate(bool google, Platform::ReceiptRequest request,
                                    std::shared_ptr<ServiceOperationResult> result) {
    // Shared with the handlers, which may run after this step has gone.
    const auto done = std::make_shared<bool>(false);
    const std::weak_ptr<Object> self = weak_from_this();
    const auto succeeded = [done, result](const Platform::ReceiptResult&) {
        Log::Info("Validation successful!");
        result->Error.reset();
        result->Success = true;
        *done = true;
    };
    const auto failed = [this, self, done, result](const BackendFailure& failure) {
        if (self.lock())
            GenerateError(failure, ServiceErrorCodes::STORE_PURCHASE_VALIDATION_FAILED, *result);
        else
            result->Success = false;
        Log::Warning("Validation failed: {0}", failure.Report());
        *done = true;
    };
    BackendClient& client = Backend();
    if (google)
        client.ValidateGooglePlayReceipt(request, succeeded, failed);
    else
        client.ValidateAppleReceipt(request, succeeded, failed);
    co_await WaitUntil([done] { return *done; });
}

} // namespace Orvo::Velmora
