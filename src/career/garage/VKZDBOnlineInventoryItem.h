// The player's inventory on the backend, as records that are made at run time: one for each unit that he owns. The
// user-info fetch makes them from the backend's item instances.
#pragma once

#include "career/store/DBOnlineStoreItemsTable.h"
#include "platform/math/TimeSpan.h"

namespace Orvo::VKZ {

/// One unit of the backend's inventory, as the combined user info gives it.
struct InventoryItemInstance {
    std::string ItemInstanceId;
    std::string ItemId; ///< The catalog's.
    std::optional<DateTime> PurchaseDate;
    std::optional<OrderedMap<std::string, std::string>> CustomData;
};

class VKZDBOnlineInventoryItem : public DBItem {
public:
    static Asset<VKZDBOnlineInventoryItem> CreateFromBackendInventoryItem(const InventoryItemInstance& instance,
                                                                          const DBOnlineStoreItemsTable& storeItems);
    virtual void Initialize(const InventoryItemInstance& instance, const DBOnlineStoreItemsTable& storeItems);

    ObjectId StoreItemId;
    Asset<DBOnlineStoreItem> StoreItem; ///< None when the catalog does not know the id.
    std::optional<DateTime> PurchaseDate;
    std::string RemoteId;                  ///< The backend's id of this unit, and the name of `Id`.
    std::optional<std::string> RewardHash; ///< Of the advert that earned it.
};

} // namespace Orvo::VKZ
