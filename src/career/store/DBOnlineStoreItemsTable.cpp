/*
 * Keeps the store items in three lists that share the same assets: the whole table, the bundles
 * and the containers. AddItem is where the two side lists are filled, so Reorder empties
 * everything through ClearTable and adds the items again instead of sorting in place. The tag and
 * price queries scan the whole table and return new lists, which leave the table as it is.
 */
#include "career/store/DBOnlineStoreItemsTable.h"

#include "db/BackendTables.h"
#include "online/iap/IAPSystem.h"

namespace Orvo::Velmora {

REFLECT(DBOnlineStoreItemsTable, DBTable<DBOnlineStoreItem>) {}
[[maybe_unused]] static const bool registered = VKZ::RegisterBackendTable<DBOnlineStoreItemsTable>();

void DBOnlineStoreItemsTable::AddItem(Asset<DBOnlineStoreItem> item) {
    if (item->IsBundle)
        m_bundleItems.push_back(item);
    if (item->IsContainer)
        m_containerItems.push_back(item);
    // Moved last, because the side lists above take their copies from the same variable.
    Items.push_back(std::move(item));
}

void DBOnlineStoreItemsTable::ClearTable() {
    Items.clear();
    m_bundleItems.clear();
    m_containerItems.clear();
}

void DBOnlineStoreItemsTable::Reorder(const std::vector<std::string>& order) {
    const auto place = [&](const Asset<DBOnlineStoreItem>& item) {
        // An id that `order` lacks gets order.size(), which sorts after every listed one. With
        // order {b, a} and items a, x, b the places are 1, 2, 0, and the table becomes b, a, x.
        return std::ranges::find(order, item->RemoteId) - order.begin();
    };
    // Taken out before ClearTable, which would otherwise destroy the items that are to be added
    // again.
    std::vector<Asset<DBOnlineStoreItem>> items = std::move(Items);
    std::ranges::stable_sort(items, {}, place);
    ClearTable();
    for (Asset<DBOnlineStoreItem>& item : items)
        AddItem(std::move(item));
}

std::vector<Asset<DBOnlineStoreItem>>
DBOnlineStoreItemsTable::GetItemsWithTag(std::string tag, bool excludeItemsInContainers,
                                         const std::vector<std::string>* excludeIds, bool skipUnavailable) const {
    // Lowers the argument alone; the items' tags are compared as they stand.
    std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const Ref<IAP::IAPSystem> purchasing = IAP::IAPSystem::Instance();
    const bool purchasingReady = purchasing && purchasing->InitSuccess();
    std::vector<Asset<DBOnlineStoreItem>> found;
    for (const Asset<DBOnlineStoreItem>& item : Items) {
        const bool available = !skipUnavailable || purchasingReady || item->GetCurrencyId() != BackendConstants::RM;
        const bool tagged = std::ranges::find(item->Tags, tag) != item->Tags.end();
        const bool excluded = excludeIds && std::ranges::find(*excludeIds, item->RemoteId) != excludeIds->end();
        if (available && tagged && !excluded)
            found.push_back(item);
    }
    // Goes through all containers, also those without the tag, so an item drops out as soon as one
    // container lists it. The containers themselves stay, and ids that the table does not know are
    // skipped.
    if (excludeItemsInContainers) {
        for (const Asset<DBOnlineStoreItem>& container : m_containerItems)
            for (const std::string& id : container->ContainerItems)
                if (const Asset<DBOnlineStoreItem> inside = GetItemById(ObjectId(id)))
                    std::erase(found, inside);
    }
    return found;
}

std::vector<Asset<DBOnlineStoreItem>> DBOnlineStoreItemsTable::GetIAPItems() const {
    std::vector<Asset<DBOnlineStoreItem>> found;
    std::ranges::copy_if(Items, std::back_inserter(found),
                         [](const auto& item) { return item->GetCurrencyId() == BackendConstants::RM; });
    return found;
}

} // namespace Orvo::Velmora
