// The player's inventory, rebuilt whole by each user-info fetch, with the repair kits and the tuning kits also listed
// apart for the garage.
#pragma once

#include "career/garage/VKZDBOnlineInventoryItem.h"

namespace Orvo::VKZ {

class VKZDBOnlineInventoryItemsTable : public DBTable<VKZDBOnlineInventoryItem> {
public:
    virtual void ClearTable();
    /// An item whose store item is unknown goes into neither kit list.
    virtual void AddItem(Asset<VKZDBOnlineInventoryItem> item);

    const std::vector<Asset<VKZDBOnlineInventoryItem>>& GetRepairKits() const { return m_RepairKits; }
    const std::vector<Asset<VKZDBOnlineInventoryItem>>& GetTuningKits() const { return m_TuningKits; }
    int GetStoreItemInstanceCount(const Asset<DBOnlineStoreItem>& storeItem) const;
    /// None when the player has no unit of it.
    Asset<VKZDBOnlineInventoryItem> GetAnyInstanceOf(const Asset<DBOnlineStoreItem>& storeItem) const;
    /// Whether the advert with that hash has paid out.
    bool ContainsRewardedItem(std::string_view rewardHash) const;

private:
    std::vector<Asset<VKZDBOnlineInventoryItem>> m_RepairKits;
    std::vector<Asset<VKZDBOnlineInventoryItem>> m_TuningKits;
};

} // namespace Orvo::VKZ
