/*
 * Turns the backend's callback-style store calls into steps that can be awaited. Each operation
 * starts one call with a success and a failure handler, then waits on a shared flag that either
 * handler sets after filling in the result, so the result is settled when the step ends. The two
 * receipt checks differ only in the request they build and share one path through Validate.
 */
#include "online/backend/BackendStoreModule.h"

#include "career/store/DBOnlineStoreItem.h"
#include "platform/device/Log.h"

namespace Orvo::Velmora {
namespace {

// Only a missing item and too little currency keep a code of their own; every other backend
// failure becomes the generic one.
ServiceErrorCodes PurchaseFailureOf(const Platform::BackendFailure& error) {
    switch (error.Code) {
    case Platform::BackendCodes::ItemNotFound: return ServiceErrorCodes::STORE_PURCHASE_FAILED_ITEM_NOT_FOUND;
    case Platform::BackendCodes::InsufficientFunds: return ServiceErrorCodes::STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS;
    default: return ServiceErrorCodes::STORE_PURCHASE_FAILED_GENERIC;
    }
}

} // namespace

Step<> BackendStoreModule::GetCatalogItems(std::string catalogName,
                                           std::shared_ptr<StoreItemListServiceOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().GetCatalogItems(
        std::move(catalogName),
        [result, done](const std::vector<Platform::CatalogItem>& items) {
            Succeed(*result);
            result->Items = items;
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            // The captured self keeps the module alive for this handler, because GenerateError is
            // called on it; the success handler needs no module. Items is not touched here, so a
            // fresh result stays without a list.
            GenerateError(error, ServiceErrorCodes::STORE_GET_CATALOG_ITEMS_FAILED, *result);
            *done = true;
        });
    // Each handler must set the flag on every path, or this wait does not end.
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendStoreModule::PurchaseSingleItem(Asset<DBOnlineStoreItem> item, std::string currency, std::string catalog,
                                              std::shared_ptr<ServiceOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    // One price is sent, the larger of the two: an item with HCPrice 0 and SCPrice 500 is bought
    // for 500. The currency is not looked at here, so the caller must pass the one that price is
    // in.
    Platform::Backend().PurchaseItem(
        {.CatalogVersion = std::move(catalog),
         .ItemId = item->RemoteId,
         .VirtualCurrency = std::move(currency),
         .Price = std::max(item->HCPrice, item->SCPrice)},
        [result, done](const Platform::PurchaseResult&) {
            Succeed(*result);
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, PurchaseFailureOf(error), *result);
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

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
    // Weak, so that a pending check does not keep the module alive, where the catalog and purchase
    // calls hold a strong reference.
    const std::weak_ptr<Object> self = weak_from_this();
    const auto succeeded = [done, result](const Platform::ReceiptResult&) {
        Log::Info("Validation successful!");
        result->Error.reset();
        result->Success = true;
        *done = true;
    };
    // GenerateError needs a live module, so once it has gone only Success is cleared and Error
    // keeps what it held. The flag is set either way.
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
