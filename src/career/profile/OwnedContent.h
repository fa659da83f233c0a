// What the backend knows the player to have bought, downloaded and unlocked.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/ClassInfo.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvo::VKZ {

struct OneTimePurchaseData {
    std::vector<std::string> PurchasedItems; ///< The remote ids of the offers.
};

struct PerDeviceData {
    std::set<std::string, std::less<>> DownloadedKeys; ///< The dependency keys that this device may download.
};

/// Its keys are a JSON list.
void ReadValue(PerDeviceData& value, const DataNode& node, ReadContext& context);
DataNode WriteValue(const PerDeviceData& value);

struct PerDeviceDataMap {
    std::map<std::string, PerDeviceData> Map; ///< By device id.
};

struct UnlockedDriversData {
    std::vector<std::string> Ids; ///< The drivers whose manufacturer is unlocked.
};

} // namespace Orvo::VKZ
