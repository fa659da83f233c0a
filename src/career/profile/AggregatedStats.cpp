#include "career/profile/AggregatedStats.h"

#include <algorithm>

namespace Orvo::VKZ {

int AggregatedStringStat::GetValueByKey(const std::string& key) const {
    const auto found = Collection.find(key);
    return found == Collection.end() ? 0 : found->second;
}

std::string AggregatedStringStat::GetHighestRanking() const {
    std::string highest;
    int highestCount = -1;
    for (const auto& [key, count] : Collection) {
        if (count > highestCount) {
            highest = key;
            highestCount = count;
        }
    }
    return highest;
}

std::shared_ptr<AggregatedStat> AggregatedStatsContainer::GetStat(std::string_view id) const {
    const auto found = std::ranges::find_if(Stats, [id](const auto& stat) { return stat && stat->StatId == id; });
    return found == Stats.end() ? nullptr : *found;
}

} // namespace Orvo::VKZ
