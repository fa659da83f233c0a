// The career's and the shop's store on the backend's database: the calling player's records, read and written inside
// the call's transaction, so that nothing is kept unless the whole call succeeds. The backend's player store holds
// currencies, statistics, read-only data and inventory; the career adds its own tables for the internal data and the
// race sessions, and the receipts come from the store stand-ins' ledger.
#pragma once

#include "server/backend/BackendServer.h"
#include "server/career/ShopStore.h"

namespace Orvo::Server {

class PlayerCareerStore final : public Career::ShopStore {
public:
    /// Once, when the backend starts.
    static void CreateTables(Database& database);

    PlayerCareerStore(BackendServer& backend, Transaction& tx, const Caller& player)
        : m_backend(backend), m_tx(tx), m_player(player) {}

    std::string PlayerKey() override { return m_player.PlayerId; }
    std::int64_t Now() override;

    std::int64_t Currency(const std::string& code) override { return Store().Balance(m_tx, Account(), code); }
    void AddCurrency(const std::string& code, std::int64_t amount) override;
    std::optional<std::int64_t> Statistic(const std::string& name) override;
    void SetStatistic(const std::string& name, std::int64_t value) override {
        Store().SetStatistic(m_tx, Account(), name, value);
    }
    std::optional<std::string> ReadOnlyData(const std::string& key) override {
        return Store().ReadOnlyData(m_tx, Account(), key);
    }
    void SetReadOnlyData(const std::string& key, const std::string& value) override {
        Store().SetReadOnlyData(m_tx, Account(), key, value);
    }
    std::optional<std::string> InternalData(const std::string& key) override;
    void SetInternalData(const std::string& key, const std::optional<std::string>& value) override;
    void GrantItem(const std::string& catalogId) override { Store().Grant(m_tx, Account(), catalogId); }

    std::optional<Career::SessionRow> FindSession(const std::string& id) override;
    std::string OpenSession(Career::SessionRow session) override;
    void EndSession(const std::string& id, const std::string& answer) override;

    std::optional<Career::OwnedItem> FindItem(const std::string& instanceId) override;
    void ConsumeItem(const std::string& instanceId) override { Store().Consume(m_tx, Account(), instanceId); }
    void GrantItemWithData(const std::string& catalogId, const nlohmann::json& customData) override {
        Store().Grant(m_tx, Account(), catalogId, customData);
    }
    std::vector<std::string> ValidatedReceipts(const std::string& catalogId) override;

private:
    PlayerStore& Store() { return m_backend.Store(); }
    std::int64_t Account() const { return m_player.Account; }

    BackendServer& m_backend;
    Transaction& m_tx;
    const Caller& m_player;
};

} // namespace Orvo::Server
