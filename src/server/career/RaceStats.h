// The read-only record "Stats": the statistics summed over all of a player's races. An element is either a count,
// {StatId, CumulatedValue}, or a count by key, {StatId, Collection: {key: count}}; the client tells them apart by
// the "Collection" key. Elements keep the order in which they first appeared.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Orvo::Server::Career {

class RaceStats {
public:
    /// A missing or unreadable record starts empty.
    static RaceStats Read(const std::optional<std::string>& record);
    std::string Write() const { return m_record.dump(); }

    /// Both stop at the largest int, rather than wrap.
    void Add(const std::string& statId, std::int64_t amount);
    void Count(const std::string& statId, const std::string& key);

    const nlohmann::json& Record() const { return m_record; }

private:
    nlohmann::json& Element(const std::string& statId, bool keyed);

    nlohmann::json m_record = {{"Resettable", false}, {"UtcLastReset", 0}, {"Stats", nlohmann::json::array()}};
};

} // namespace Orvo::Server::Career
