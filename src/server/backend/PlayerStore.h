// What the backend keeps of each player, for every area of the server to read and change inside a call's
// transaction: currencies, inventory, statistics and read-only data. A throw anywhere in the call undoes all of it.
//
// Currencies are whole amounts of the codes that the rules list ("SC", "HC"), from 0 to the rules' maximum; a
// subtraction that would go below 0 is refused with InsufficientFunds (1059) and changes nothing. The inventory holds
// one row an instance: the client counts instances and knows no stacks.
#pragma once

#include "server/backend/Database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Server {

struct ItemInstance {
    std::string InstanceId;
    std::string CatalogId;
    std::optional<std::string> PurchaseDate;              ///< ISO 8601 in UTC, "2026-05-01T09:30:00Z".
    nlohmann::json CustomData = nlohmann::json::object(); ///< Always an object.
};

struct StatisticValue {
    std::string Name;
    std::int64_t Value = 0;
    std::int64_t Version = 0;
};

struct ReadOnlyValue {
    std::string Value;            ///< JSON text.
    std::int64_t LastUpdated = 0; ///< Seconds since 1970, UTC.
};

class PlayerStore {
public:
    struct Rules {
        std::vector<std::string> Currencies = {"SC", "HC"};
        std::int64_t MaxBalance = 2'147'483'647; ///< The client reads balances as 32-bit numbers.
    };

    PlayerStore(Database& database, Rules rules, std::function<std::int64_t()> nowSeconds);

    /// Every currency of the rules, 0 for one never touched.
    std::map<std::string, std::int64_t> Balances(Transaction& tx, std::int64_t account) const;
    std::int64_t Balance(Transaction& tx, std::int64_t account, std::string_view code) const;
    /// Both return the new balance. The amount must not be negative; Overflow past the maximum.
    std::int64_t AddCurrency(Transaction& tx, std::int64_t account, std::string_view code, std::int64_t amount);
    std::int64_t SubtractCurrency(Transaction& tx, std::int64_t account, std::string_view code, std::int64_t amount);

    /// A new instance, dated now unless `purchased` is false.
    ItemInstance Grant(Transaction& tx, std::int64_t account, std::string_view catalogId,
                       nlohmann::json customData = nlohmann::json::object(), bool purchased = true);
    /// In the order granted.
    std::vector<ItemInstance> Inventory(Transaction& tx, std::int64_t account) const;
    /// None when the player has no such instance.
    std::optional<ItemInstance> Instance(Transaction& tx, std::int64_t account, std::string_view instanceId) const;
    /// Throws ItemNotFound (1047) unless the player has the instance.
    void Consume(Transaction& tx, std::int64_t account, std::string_view instanceId);
    void SetCustomData(Transaction& tx, std::int64_t account, std::string_view instanceId,
                       const nlohmann::json& customData);

    /// In the order of their names.
    std::vector<StatisticValue> Statistics(Transaction& tx, std::int64_t account) const;
    std::optional<StatisticValue> Statistic(Transaction& tx, std::int64_t account, std::string_view name) const;
    /// Keeps the statistic's version; a new one starts at version 0.
    void SetStatistic(Transaction& tx, std::int64_t account, std::string_view name, std::int64_t value);

    std::map<std::string, ReadOnlyValue> ReadOnlyData(Transaction& tx, std::int64_t account) const;
    std::optional<std::string> ReadOnlyData(Transaction& tx, std::int64_t account, std::string_view key) const;
    /// `json` must be JSON text; it is kept as given.
    void SetReadOnlyData(Transaction& tx, std::int64_t account, std::string_view key, std::string_view json);

    /// What the player's own read of a key shows of its value: for a record that changes with time, such as a kit
    /// that expires, which is then shown as it is now without a write. Given JSON text, returns JSON text.
    using ReadOnlyView = std::function<std::string(const std::string& json)>;
    void ViewReadOnlyData(std::string key, ReadOnlyView view) { m_views[std::move(key)] = std::move(view); }
    /// The value as the player's read shows it.
    std::string Viewed(const std::string& key, const std::string& json) const;

    const Rules& CurrencyRules() const { return m_rules; }

private:
    void RequireCurrency(std::string_view code) const;
    void Store(Transaction& tx, std::int64_t account, std::string_view code, std::int64_t balance);

    Rules m_rules;
    std::function<std::int64_t()> m_nowSeconds;
    std::map<std::string, ReadOnlyView, std::less<>> m_views;
};

/// "2026-05-01T09:30:00Z"
std::string IsoTime(std::int64_t secondsSince1970);

} // namespace Orvo::Server
