#include "server/career/RaceStats.h"

#include "server/backend/JsonText.h"

#include <algorithm>
#include <limits>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max(); ///< The client's int.

std::int64_t Sum(std::int64_t a, std::int64_t b) {
    return std::clamp<std::int64_t>(a + b, 0, Largest);
}

} // namespace

RaceStats RaceStats::Read(const std::optional<std::string>& record) {
    RaceStats stats;
    json root = record ? ParseJson(*record) : json();
    if (root.is_object() && root.contains("Stats") && root["Stats"].is_array())
        stats.m_record = std::move(root);
    return stats;
}

json& RaceStats::Element(const std::string& statId, bool keyed) {
    json& list = m_record["Stats"];
    const auto found = std::ranges::find_if(
        list, [&](const json& stat) { return stat.is_object() && stat.value("StatId", "") == statId; });
    if (found != list.end())
        return *found;
    list.push_back(keyed ? json{{"StatId", statId}, {"Collection", json::object()}}
                         : json{{"StatId", statId}, {"CumulatedValue", 0}});
    return list.back();
}

void RaceStats::Add(const std::string& statId, std::int64_t amount) {
    json& stat = Element(statId, false);
    stat["CumulatedValue"] = Sum(stat.value("CumulatedValue", std::int64_t{0}), amount);
}

void RaceStats::Count(const std::string& statId, const std::string& key) {
    json& stat = Element(statId, true);
    json& collection = stat["Collection"];
    if (!collection.is_object())
        collection = json::object();
    collection[key] = Sum(collection.value(key, std::int64_t{0}), 1);
}

} // namespace Orvo::Server::Career
