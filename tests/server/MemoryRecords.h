// One player's currencies and data records kept in memory, for the career's and the shop's rules run off the
// backend. The store that derives from it adds what else its functions need.
#pragma once

#include "server/career/CareerStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvo::Server::Career {

template<class Store>
class MemoryRecords : public Store {
public:
    std::string PlayerKey() override { return "P1"; }
    std::int64_t Now() override { return Clock; }
    std::int64_t Currency(const std::string& code) override { return Currencies[code]; }
    void AddCurrency(const std::string& code, std::int64_t amount) override {
        if (Currencies[code] + amount < 0)
            throw std::runtime_error("insufficient funds");
        Currencies[code] += amount;
    }
    std::optional<std::string> ReadOnlyData(const std::string& key) override { return Find(ReadOnly, key); }
    void SetReadOnlyData(const std::string& key, const std::string& value) override { ReadOnly[key] = value; }
    std::optional<std::string> InternalData(const std::string& key) override { return Find(Internal, key); }
    void SetInternalData(const std::string& key, const std::optional<std::string>& value) override {
        if (value)
            Internal[key] = *value;
        else
            Internal.erase(key);
    }

    std::int64_t Clock = 1'800'000'000;
    std::map<std::string, std::int64_t> Currencies;
    std::map<std::string, std::string> ReadOnly;
    std::map<std::string, std::string> Internal;

protected:
    template<class Map>
    static std::optional<typename Map::mapped_type> Find(const Map& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional(found->second);
    }
};

} // namespace Orvo::Server::Career
