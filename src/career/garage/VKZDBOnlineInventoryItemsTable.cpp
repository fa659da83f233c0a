/*
 * Keeps the owned units in one full list and copies the handles of repair and tuning kits into two
 * side lists. `AddItem` and `ClearTable` have to change all three together, while counts and
 * searches read just the full list.
 */
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"

#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/BackendTables.h"

namespace Orvo::VKZ {

REFLECT(VKZDBOnlineInventoryItemsTable, DBTable<VKZDBOnlineInventoryItem>) {}
[[maybe_unused]] static const bool registered = RegisterBackendTable<VKZDBOnlineInventoryItemsTable>();

void VKZDBOnlineInventoryItemsTable::ClearTable() {
    Items.clear();
    m_RepairKits.clear();
    m_TuningKits.clear();
}

void VKZDBOnlineInventoryItemsTable::AddItem(Asset<VKZDBOnlineInventoryItem> item) {
    // The store item's class decides the list, so `StoreItem` must be resolved before the record
    // is added.
    if (item->StoreItem.As<VKZDBOnlineStoreItemRepairKit>())
        m_RepairKits.push_back(item);
    else if (item->StoreItem.As<VKZDBOnlineStoreItemTuningKit>())
        m_TuningKits.push_back(item);
    // Comes last because the move empties `item`, which the kit lists above still copy from.
    Items.push_back(std::move(item));
}

int VKZDBOnlineInventoryItemsTable::GetStoreItemInstanceCount(const Asset<DBOnlineStoreItem>& storeItem) const {
    return static_cast<int>(std::ranges::count(Items, storeItem, &VKZDBOnlineInventoryItem::StoreItem));
}

Asset<VKZDBOnlineInventoryItem>
VKZDBOnlineInventoryItemsTable::GetAnyInstanceOf(const Asset<DBOnlineStoreItem>& storeItem) const {
    const auto found = std::ranges::find(Items, storeItem, &VKZDBOnlineInventoryItem::StoreItem);
    return found == Items.end() ? nullptr : *found;
}

bool VKZDBOnlineInventoryItemsTable::ContainsRewardedItem(std::string_view rewardHash) const {
    // An item without a hash never matches, since an empty optional is unequal to any string.
    return std::ranges::any_of(Items, [&](const auto& item) { return item->RewardHash == rewardHash; });
}

} // namespace Orvo::VKZ
