// The records of the backend client's store calls: the items of a catalog version, and the purchase of one of them
// with a virtual currency. Prices are whole amounts of "SC" and "HC", and of "RM", real money, in hundredths.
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

} // namespace Platform
