#include "online/backend/BackendStoreModule.h"

#include "platform/device/Log.h"

#include "career/store/DBOnlineStoreItem.h"

namespace Orvo::Velmora {
namespace {

ServiceErrorCodes PurchaseFailureOf(const Platform::BackendFailure& error) {
    switch (error.Code) {
    case Platform::BackendCodes::ItemNotFound: return ServiceErrorCodes::STORE_PURCHASE_FAILED_ITEM_NOT_FOUND;
    case Platform::BackendCodes::InsufficientFunds: return ServiceErrorCodes::STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS;
    default: return ServiceErrorCodes::STORE_PURCHASE_FAILED_GENERIC;
    }
}

void Succeed(ServiceOperationResult& result) {
    result.Error.reset();
    result.Success = true;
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
            GenerateError(error, ServiceErrorCodes::STORE_GET_CATALOG_ITEMS_FAILED, *result);
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendStoreModule::PurchaseSingleItem(Asset<DBOnlineStoreItem> item, std::string currency, std::string catalog,
                                              std::shared_ptr<ServiceOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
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
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().ValidateGooglePlayReceipt(
        {.CurrencyCode = std::move(currencyCode),
         .PurchasePrice = price,
         .ReceiptJson = std::move(receiptJSON),
         .Signature = std::move(signature)},
        [result, done](const Platform::ReceiptResult&) {
            Log::Info("Validation successful!");
            Succeed(*result);
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORE_PURCHASE_VALIDATION_FAILED, *result);
            Log::Info("Validation failed: {0}", result->Error->Reason);
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendStoreModule::ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                                 std::shared_ptr<ServiceOperationResult> result) {
    const auto done = std::make_shared<bool>(false);
    Platform::Backend().ValidateAppleReceipt(
        {.CurrencyCode = std::move(currencyCode), .PurchasePrice = price, .ReceiptData = std::move(receipt)},
        [result, done](const Platform::ReceiptResult&) {
            Log::Info("Validation successful!");
            Succeed(*result);
            *done = true;
        },
        [this, self = shared_from_this(), result, done](const Platform::BackendFailure& error) {
            GenerateError(error, ServiceErrorCodes::STORE_PURCHASE_VALIDATION_FAILED, *result);
            Log::Info("Validation failed: {0}", result->Error->Reason);
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

} // namespace Orvo::Velmora
