/*
 * Converts the player's statistics between the backend's record and typed objects, and answers
 * lookups on them. Reading chooses each element's class by the fields it carries; writing tests
 * the class again to choose the field, so both kinds of count keep their shape.
 */
#include "career/profile/AggregatedStats.h"

#include "platform/reflect/Values.h"

#include <algorithm>

namespace Orvo::VKZ {

int AggregatedStringStat::GetValueByKey(const std::string& key) const {
    const auto found = Collection.find(key);
    return found == Collection.end() ? 0 : found->second;
}

std::string AggregatedStringStat::GetHighestRanking() const {
    std::string highest;
    // Starting below zero lets a key with a count of 0 win over the empty text. With A at 2, B at
    // 5 and C at 5, B is returned, because C does not exceed it.
    int highestCount = -1;
    for (const auto& [key, count] : Collection) {
        if (count > highestCount) {
            highest = key;
            highestCount = count;
        }
    }
    return highest;
}

void ReadValue(AggregatedStatsContainer& value, const DataNode& node, ReadContext& context) {
    // Without this reset, a field missing from the record would keep its previous value and the
    // statistics would pile up over repeated reads.
    value = {};
    if (const DataNode* resettable = node.Find("Resettable"))
        ReadData(value.Resettable, *resettable, context);
    if (const DataNode* reset = node.Find("UtcLastReset"))
        ReadData(value.UtcLastReset, *reset, context);
    const DataNode* stats = node.Find("Stats");
    for (const DataNode& element : stats ? stats->Items() : std::span<const DataNode>()) {
        std::shared_ptr<AggregatedStat> stat;
        if (const DataNode* collection = element.Find("Collection")) {
            auto keyed = std::make_shared<AggregatedStringStat>();
            ReadData(keyed->Collection, *collection, context);
            stat = keyed;
        } else {
            auto count = std::make_shared<AggregatedIntStat>();
            if (const DataNode* cumulated = element.Find("CumulatedValue"))
                ReadData(count->CumulatedValue, *cumulated, context);
            stat = count;
        }
        ReadData(stat->StatId, element.At("StatId"), context);
        value.Stats.push_back(std::move(stat));
    }
}

DataNode WriteValue(const AggregatedStatsContainer& value) {
    DataNode stats = DataNode::List();
    for (const auto& stat : value.Stats) {
        // The list may hold null entries; they are dropped here, and GetStat passes over them.
        if (!stat)
            continue;
        // A statistic of neither class below is written with its id alone, and so reads back as an
        // integer of 0.
        DataNode element = DataNode::Map({{"StatId", stat->StatId}});
        if (const auto* keyed = dynamic_cast<const AggregatedStringStat*>(stat.get()))
            element.Set("Collection", WriteData(keyed->Collection));
        else if (const auto* count = dynamic_cast<const AggregatedIntStat*>(stat.get()))
            element.Set("CumulatedValue", count->CumulatedValue);
        stats.Append(std::move(element));
    }
    return DataNode::Map({{"Resettable", value.Resettable}, {"UtcLastReset", value.UtcLastReset}, {"Stats", stats}});
}

std::shared_ptr<AggregatedStat> AggregatedStatsContainer::GetStat(std::string_view id) const {
    const auto found = std::ranges::find_if(Stats, [id](const auto& stat) { return stat && stat->StatId == id; });
    return found == Stats.end() ? nullptr : *found;
}

} // namespace Orvo::VKZ
