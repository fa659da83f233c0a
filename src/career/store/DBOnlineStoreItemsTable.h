// The store items of the latest catalog refresh, in the catalog's order once the refresh has ended (they enter as
// each finishes loading its picture). The bundles and the containers are also listed apart.
#pragma once

#include "career/store/DBOnlineStoreItem.h"

namespace Orvo::Velmora {

class DBOnlineStoreItemsTable : public DBTable<DBOnlineStoreItem> {
public:
    void AddItem(Asset<DBOnlineStoreItem> item);
    void ClearTable();
    /// Puts the items in the order of their remote ids in `order`, keeping the order of any that it does not list
    /// after the rest.
    void Reorder(const std::vector<std::string>& order);

    /// None for an unknown id.
    Asset<DBOnlineStoreItem> GetItemById(ObjectId id) const { return GetItem(id); }
    /// The items whose tags hold the tag in lower case, in table order. Real-money items go when `skipUnavailable`
    /// is set and purchasing has not started; the contents of containers go when `excludeItemsInContainers` is set.
    std::vector<Asset<DBOnlineStoreItem>> GetItemsWithTag(std::string tag, bool excludeItemsInContainers,
                                                          const std::vector<std::string>* excludeIds,
                                                          bool skipUnavailable) const;
    /// What the purchasing adapter offers: the items of price code "RM".
    std::vector<Asset<DBOnlineStoreItem>> GetIAPItems() const;

private:
    std::vector<Asset<DBOnlineStoreItem>> m_bundleItems;
    std::vector<Asset<DBOnlineStoreItem>> m_containerItems;
};

} // namespace Orvo::Velmora
