// The player's inventory on the backend, as records that are made at run time: one for each unit that he owns.
#pragma once

#include "career/store/DBOnlineStoreItem.h"
#include "platform/math/TimeSpan.h"

namespace Orvo::VKZ {

class VKZDBOnlineInventoryItem : public DBItem {
public:
    ObjectId StoreItemId;
    Asset<DBOnlineStoreItem> StoreItem; ///< None when the catalog does not know the id.
    std::optional<DateTime> PurchaseDate;
    std::string RemoteId;                  ///< The backend's id of this unit, and the name of `Id`.
    std::optional<std::string> RewardHash; ///< Of the advert that earned it.
};

class VKZDBOnlineInventoryItemsTable : public DBTable<VKZDBOnlineInventoryItem> {};

} // namespace Orvo::VKZ
