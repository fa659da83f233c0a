/*
 * Describes the records of purchases, downloads and unlocked drivers to reflection, with
 * hand-written conversion for the one that holds a set.
 */
#include "career/profile/OwnedContent.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::VKZ {

REFLECT(OneTimePurchaseData) {
    FIELD(PurchasedItems);
}

REFLECT(PerDeviceDataMap) {
    FIELD(Map);
}

REFLECT(UnlockedDriversData) {
    FIELD(Ids);
}

void ReadValue(PerDeviceData& value, const DataNode& node, ReadContext& context) {
    // Keys from an earlier read must not survive, even when the record has no list.
    value.DownloadedKeys.clear();
    if (const DataNode* keys = node.Find("DownloadedKeys")) {
        for (const DataNode& key : keys->Items()) {
            std::string name;
            ReadData(name, key, context);
            value.DownloadedKeys.insert(std::move(name));
        }
    }
}

DataNode WriteValue(const PerDeviceData& value) {
    DataNode keys = DataNode::List();
    // The set iterates in sorted order without duplicates, whatever the order in which the keys
    // were read.
    for (const std::string& key : value.DownloadedKeys)
        keys.Append(key);
    return DataNode::Map({{"DownloadedKeys", keys}});
}

} // namespace Orvo::VKZ
