// What a catalog item hands to the store item that is made of it at a catalog refresh.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Velmora {

struct StoreItemCreationData {
    std::string itemId;
    std::string displayName; ///< Text ids.
    std::string description;
    std::vector<std::string> tags;
    std::string catalogVersion;
    // 0 where the catalog gives no price in that code. Real money is in hundredths.
    uint32_t scPrice = 0;
    uint32_t hcPrice = 0;
    uint32_t rmPrice = 0;
    std::string imageURI;

    bool isBundle = false;
    std::vector<std::string> bundleItems; ///< Catalog ids, one for each unit.
    std::optional<OrderedMap<std::string, uint32_t>> bundleCurrencies;
    bool isContainer = false;
    std::vector<std::string> containerItems;
    std::optional<OrderedMap<std::string, uint32_t>> containerCurrencies;
    std::string customData;
};

} // namespace Orvo::Velmora
