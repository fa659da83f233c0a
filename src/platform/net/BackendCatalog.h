// The records of the backend client's store calls: the items of a catalog version, the purchase of one of them with
// a virtual currency, and the check of a device store's receipt, which grants what it paid for. Prices are whole
// amounts of "SC" and "HC", and of "RM", real money, in hundredths.
#pragma once

#include "platform/math/OrderedMap.h"
#include "platform/net/BackendClient.h"

namespace Platform {

/// What a bundle or a container holds.
struct CatalogContents {
    std::vector<std::string> Items; ///< Catalog ids, one a unit.
    OrderedMap<std::string, std::uint32_t> Currencies;
};

struct CatalogItem {
    std::string ItemId;
    std::string CatalogVersion;
    std::string DisplayName; ///< Text ids.
    std::string Description;
    std::vector<std::string> Tags;
    OrderedMap<std::string, std::uint32_t> VirtualCurrencyPrices; ///< By "SC", "HC" and "RM".
    std::string ItemImageUrl;
    std::string CustomData;
    std::optional<CatalogContents> Bundle;
    std::optional<CatalogContents> Container;
};

struct PurchaseRequest {
    std::string CatalogVersion = "main";
    std::string ItemId;
    std::string VirtualCurrency;
    std::int64_t Price = 0; ///< Must be the catalog's.
};

struct PurchaseResult {
    std::vector<BackendItemInstance> Items; ///< What was granted; a bundle's contents in its place.
};

/// Google Play's purchase data and signature, or the App Store's receipt, passed on byte for byte.
struct ReceiptRequest {
    std::string CurrencyCode;       ///< ISO 4217, of the store's price.
    std::int64_t PurchasePrice = 0; ///< In hundredths.
    std::string ReceiptJson;
    std::string Signature;
    std::string ReceiptData;
};

struct ReceiptResult {
    std::string ItemId;
    std::string TransactionId;
};

} // namespace Platform
