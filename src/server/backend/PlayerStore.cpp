#include "server/backend/PlayerStore.h"

#include "server/backend/BackendError.h"
#include "server/backend/JsonText.h"
#include "server/backend/Random.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

namespace Orvo::Server {

std::string IsoTime(std::int64_t secondsSince1970) {
    return fmt::format("{0:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(static_cast<std::time_t>(secondsSince1970)));
}

PlayerStore::PlayerStore(Database& database, Rules rules, std::function<std::int64_t()> nowSeconds)
    : m_rules(std::move(rules)), m_nowSeconds(std::move(nowSeconds)) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS currencies (
            account INTEGER NOT NULL REFERENCES accounts(account),
            code TEXT NOT NULL,
            balance INTEGER NOT NULL CHECK (balance >= 0),
            PRIMARY KEY (account, code));
        CREATE TABLE IF NOT EXISTS inventory (
            instance_id TEXT PRIMARY KEY,
            account INTEGER NOT NULL REFERENCES accounts(account),
            catalog_id TEXT NOT NULL,
            purchase_date TEXT,
            custom_data TEXT NOT NULL DEFAULT '{}');
        CREATE INDEX IF NOT EXISTS inventory_by_account ON inventory(account);
        CREATE TABLE IF NOT EXISTS statistics (
            account INTEGER NOT NULL REFERENCES accounts(account),
            name TEXT NOT NULL,
            value INTEGER NOT NULL,
            version INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY (account, name));
        CREATE TABLE IF NOT EXISTS read_only_data (
            account INTEGER NOT NULL REFERENCES accounts(account),
            key TEXT NOT NULL,
            value TEXT NOT NULL,
            updated INTEGER NOT NULL,
            PRIMARY KEY (account, key));
    )");
}

void PlayerStore::RequireCurrency(std::string_view code) const {
    if (std::ranges::find(m_rules.Currencies, code) == m_rules.Currencies.end())
        throw BackendError(BackendCode::InvalidRequest, fmt::format("Currency {0}: not one of this title", code));
}

std::map<std::string, std::int64_t> PlayerStore::Balances(Transaction& tx, std::int64_t account) const {
    std::map<std::string, std::int64_t> balances;
    for (const std::string& code : m_rules.Currencies)
        balances[code] = 0;
    Statement rows = tx.Prepare("SELECT code, balance FROM currencies WHERE account = ?1");
    rows.With(account);
    while (rows.Next())
        balances[rows.Text(0)] = rows.Int(1);
    return balances;
}

std::int64_t PlayerStore::Balance(Transaction& tx, std::int64_t account, std::string_view code) const {
    RequireCurrency(code);
    Statement row = tx.Prepare("SELECT balance FROM currencies WHERE account = ?1 AND code = ?2");
    row.With(account, code);
    return row.Next() ? row.Int(0) : 0;
}

void PlayerStore::Store(Transaction& tx, std::int64_t account, std::string_view code, std::int64_t balance) {
    tx.Prepare("INSERT INTO currencies (account, code, balance) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (account, code) DO UPDATE SET balance = excluded.balance")
        .With(account, code, balance)
        .Run();
}

std::int64_t PlayerStore::AddCurrency(Transaction& tx, std::int64_t account, std::string_view code,
                                      std::int64_t amount) {
    if (amount < 0)
        throw BackendError(BackendCode::InvalidRequest, fmt::format("Amount: {0} is negative", amount));
    const std::int64_t balance = Balance(tx, account, code);
    if (amount > m_rules.MaxBalance - balance)
        throw BackendError(BackendCode::Overflow, fmt::format("{0}: {1} more would pass the largest balance, {2}", code,
                                                              amount, m_rules.MaxBalance));
    Store(tx, account, code, balance + amount);
    return balance + amount;
}

std::int64_t PlayerStore::SubtractCurrency(Transaction& tx, std::int64_t account, std::string_view code,
                                           std::int64_t amount) {
    if (amount < 0)
        throw BackendError(BackendCode::InvalidRequest, fmt::format("Amount: {0} is negative", amount));
    const std::int64_t balance = Balance(tx, account, code);
    if (amount > balance)
        throw BackendError(BackendCode::InsufficientFunds,
                           fmt::format("{0}: {1} needed, {2} held", code, amount, balance));
    Store(tx, account, code, balance - amount);
    return balance - amount;
}

ItemInstance PlayerStore::Grant(Transaction& tx, std::int64_t account, std::string_view catalogId,
                                nlohmann::json customData, bool purchased) {
    if (!customData.is_object())
        throw BackendError(BackendCode::InvalidRequest, "CustomData: must be a JSON object");
    ItemInstance item{.InstanceId = RandomId(),
                      .CatalogId = std::string(catalogId),
                      .PurchaseDate = purchased ? std::optional(IsoTime(m_nowSeconds())) : std::nullopt,
                      .CustomData = std::move(customData)};
    tx.Prepare("INSERT INTO inventory (instance_id, account, catalog_id, purchase_date, custom_data) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .With(item.InstanceId, account, item.CatalogId, item.PurchaseDate, item.CustomData.dump())
        .Run();
    return item;
}

namespace {

ItemInstance ReadInstance(const Statement& row) {
    nlohmann::json custom = ParseJson(row.Text(3));
    return {.InstanceId = row.Text(0),
            .CatalogId = row.Text(1),
            .PurchaseDate = row.IsNull(2) ? std::nullopt : std::optional(row.Text(2)),
            .CustomData = custom.is_object() ? std::move(custom) : nlohmann::json::object()};
}

} // namespace

std::vector<ItemInstance> PlayerStore::Inventory(Transaction& tx, std::int64_t account) const {
    std::vector<ItemInstance> items;
    Statement rows = tx.Prepare("SELECT instance_id, catalog_id, purchase_date, custom_data FROM inventory "
                                "WHERE account = ?1 ORDER BY rowid");
    rows.With(account);
    while (rows.Next())
        items.push_back(ReadInstance(rows));
    return items;
}

std::optional<ItemInstance> PlayerStore::Instance(Transaction& tx, std::int64_t account,
                                                  std::string_view instanceId) const {
    Statement row = tx.Prepare("SELECT instance_id, catalog_id, purchase_date, custom_data FROM inventory "
                               "WHERE account = ?1 AND instance_id = ?2");
    row.With(account, instanceId);
    return row.Next() ? std::optional(ReadInstance(row)) : std::nullopt;
}

void PlayerStore::Consume(Transaction& tx, std::int64_t account, std::string_view instanceId) {
    if (tx.Prepare("DELETE FROM inventory WHERE account = ?1 AND instance_id = ?2").With(account, instanceId).Run() ==
        0)
        throw BackendError(BackendCode::ItemNotFound,
                           fmt::format("ItemInstanceId {0}: the player has none", instanceId));
}

void PlayerStore::SetCustomData(Transaction& tx, std::int64_t account, std::string_view instanceId,
                                const nlohmann::json& customData) {
    if (!customData.is_object())
        throw BackendError(BackendCode::InvalidRequest, "CustomData: must be a JSON object");
    if (tx.Prepare("UPDATE inventory SET custom_data = ?1 WHERE account = ?2 AND instance_id = ?3")
            .With(customData.dump(), account, instanceId)
            .Run() == 0)
        throw BackendError(BackendCode::ItemNotFound,
                           fmt::format("ItemInstanceId {0}: the player has none", instanceId));
}

std::vector<StatisticValue> PlayerStore::Statistics(Transaction& tx, std::int64_t account) const {
    std::vector<StatisticValue> statistics;
    Statement rows = tx.Prepare("SELECT name, value, version FROM statistics WHERE account = ?1 ORDER BY name");
    rows.With(account);
    while (rows.Next())
        statistics.push_back({.Name = rows.Text(0), .Value = rows.Int(1), .Version = rows.Int(2)});
    return statistics;
}

std::optional<StatisticValue> PlayerStore::Statistic(Transaction& tx, std::int64_t account,
                                                     std::string_view name) const {
    Statement row = tx.Prepare("SELECT name, value, version FROM statistics WHERE account = ?1 AND name = ?2");
    row.With(account, name);
    if (!row.Next())
        return std::nullopt;
    return StatisticValue{.Name = row.Text(0), .Value = row.Int(1), .Version = row.Int(2)};
}

void PlayerStore::SetStatistic(Transaction& tx, std::int64_t account, std::string_view name, std::int64_t value) {
    tx.Prepare("INSERT INTO statistics (account, name, value) VALUES (?1, ?2, ?3) "
               "ON CONFLICT (account, name) DO UPDATE SET value = excluded.value")
        .With(account, name, value)
        .Run();
}

std::map<std::string, ReadOnlyValue> PlayerStore::ReadOnlyData(Transaction& tx, std::int64_t account) const {
    std::map<std::string, ReadOnlyValue> data;
    Statement rows = tx.Prepare("SELECT key, value, updated FROM read_only_data WHERE account = ?1");
    rows.With(account);
    while (rows.Next())
        data[rows.Text(0)] = {.Value = rows.Text(1), .LastUpdated = rows.Int(2)};
    return data;
}

std::optional<std::string> PlayerStore::ReadOnlyData(Transaction& tx, std::int64_t account,
                                                     std::string_view key) const {
    Statement row = tx.Prepare("SELECT value FROM read_only_data WHERE account = ?1 AND key = ?2");
    row.With(account, key);
    return row.Next() ? std::optional(row.Text(0)) : std::nullopt;
}

std::string PlayerStore::Viewed(const std::string& key, const std::string& json) const {
    const auto view = m_views.find(key);
    return view != m_views.end() ? view->second(json) : json;
}

void PlayerStore::SetReadOnlyData(Transaction& tx, std::int64_t account, std::string_view key, std::string_view json) {
    if (TooDeeplyNested(json))
        throw BackendError(BackendCode::InvalidRequest,
                           fmt::format("Data {0}: the value nests deeper than {1} levels", key, MaxJsonDepth));
    if (!nlohmann::json::accept(json))
        throw BackendError(BackendCode::InvalidRequest, fmt::format("Data {0}: the value is not JSON", key));
    tx.Prepare("INSERT INTO read_only_data (account, key, value, updated) VALUES (?1, ?2, ?3, ?4) "
               "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value, updated = excluded.updated")
        .With(account, key, json, m_nowSeconds())
        .Run();
}

} // namespace Orvo::Server
