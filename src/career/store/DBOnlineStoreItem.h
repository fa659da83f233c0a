// The backend's catalog, as records that are made at run time.
#pragma once

#include "career/BackendConstants.h"
#include "core/db/DBTable.h"
#include "platform/math/OrderedMap.h"

namespace Orvo::Velmora {

class DBOnlineStoreItem : public DBItem {
public:
    /// An item without a price costs real money. One with both prices counts in the currency of the higher.
    std::string_view GetCurrencyId() const {
        if (SCPrice == 0 && HCPrice == 0)
            return BackendConstants::RM;
        return SCPrice < HCPrice ? BackendConstants::HC : BackendConstants::SC;
    }

    std::string RemoteId; ///< The catalog's id, and the name of `Id`.
    std::string CatalogVersion;
    ObjectId DisplayName; ///< Text ids.
    ObjectId Description;
    std::vector<std::string> Tags;
    uint32_t SCPrice = 0;
    uint32_t HCPrice = 0;
    uint32_t RMPrice = 0;
    std::string LocalizedPrice; ///< The device's store's own text for a real-money price.
    std::string CustomData;
    std::string ImageURI;
    bool IsAdsUnlockable = false;

    bool IsBundle = false;
    bool IsCurrencyBundle = false;
    std::vector<std::string> BundleItems;                       ///< Catalog ids, one for each unit.
    OrderedMap<std::string, uint32_t> BundleItemsDictionary;    ///< Units by catalog id.
    OrderedMap<std::string, uint32_t> CurrencyBundleDictionary; ///< Amounts by currency code.

    bool IsContainer = false;
    std::vector<std::string> ContainerItems;
    OrderedMap<std::string, uint32_t> CurrencyContainerDictionary;
};

class DBOnlineStoreItemsTable : public DBTable<DBOnlineStoreItem> {};

} // namespace Orvo::Velmora
