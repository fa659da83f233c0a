// How the game's items are named in analytics.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"

#include <optional>
#include <string>

namespace Orvo::Velmora {
class DBOnlineStoreItem;
}

namespace Orvo::VKZ::AnalyticsUtils {

/// A kit's rarity, "repair" or else "tuning", and "all", joined without separators ("raretuningall"); empty for an
/// item without such tags, none for no item.
std::optional<std::string> GetAnalyticsItemId(const Asset<Velmora::DBOnlineStoreItem>& item);

} // namespace Orvo::VKZ::AnalyticsUtils
