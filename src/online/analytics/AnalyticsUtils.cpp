/*
 * Builds an item's analytics name by testing its tags in a fixed order, so the order of the tags
 * on the item does not change the name.
 */
#include "online/analytics/AnalyticsUtils.h"

#include "career/VKZBackendConstants.h"
#include "career/store/DBOnlineStoreItem.h"

#include <algorithm>

namespace Orvo::VKZ::AnalyticsUtils {

std::optional<std::string> GetAnalyticsItemId(const Asset<Velmora::DBOnlineStoreItem>& item) {
    if (!item)
        return std::nullopt;
    const auto has = [&](std::string_view tag) { return std::ranges::find(item->Tags, tag) != item->Tags.end(); };
    std::string id;
    // The loop stops at the first match: an item with two rarity tags is named by the one earlier
    // in RarityTagsOrder.
    for (const std::string_view rarity : VKZBackendConstants::RarityTagsOrder)
        if (has(rarity)) {
            id += rarity;
            break;
        }
    if (has("repair"))
        id += "repair";
    else if (has("tuning"))
        id += "tuning";
    if (has("all"))
        id += "all";
    return id;
}

} // namespace Orvo::VKZ::AnalyticsUtils
