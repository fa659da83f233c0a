/*
 * Builds one inventory record from a backend item instance and resolves the catalog entry it
 * belongs to. The static factory makes the asset and hands it to the virtual `Initialize`, which
 * fills every member.
 */
#include "career/garage/VKZDBOnlineInventoryItem.h"

#include "career/VKZBackendConstants.h"

namespace Orvo::VKZ {

REFLECT(VKZDBOnlineInventoryItem, DBItem) {
    FIELD(StoreItemId);
    FIELD(StoreItem);
    FIELD(RemoteId);
    FIELD(RewardHash);
}

Asset<VKZDBOnlineInventoryItem>
VKZDBOnlineInventoryItem::CreateFromBackendInventoryItem(const InventoryItemInstance& instance,
                                                         const DBOnlineStoreItemsTable& storeItems) {
    const auto item = MakeAsset<VKZDBOnlineInventoryItem>();
    item->Initialize(instance, storeItems);
    return item;
}

void VKZDBOnlineInventoryItem::Initialize(const InventoryItemInstance& instance,
                                          const DBOnlineStoreItemsTable& storeItems) {
    Id = ObjectId(instance.ItemInstanceId);
    RemoteId = instance.ItemInstanceId;
    SetAssetName(instance.ItemInstanceId);
    StoreItemId = ObjectId(instance.ItemId);
    // Looks up by the `StoreItemId` set just above, so that assignment has to stay first.
    StoreItem = storeItems.GetItem(StoreItemId);
    PurchaseDate = instance.PurchaseDate;
    // Cleared first so that a second `Initialize` without custom data, or without the reward key,
    // cannot keep the hash of the earlier instance.
    RewardHash.reset();
    if (instance.CustomData)
        if (const std::string* hash = instance.CustomData->TryGet(VKZBackendConstants::RewardHashCustomDataKey))
            RewardHash = *hash;
}

} // namespace Orvo::VKZ
