#include "server/career/PlayerCareerStore.h"

#include "server/backend/Random.h"
#include "server/backend/ReceiptRoutes.h"

#include <chrono>

namespace Orvo::Server {
namespace {

using Career::SessionRow;

constexpr std::size_t SessionIdBytes = 16;

} // namespace

void PlayerCareerStore::CreateTables(Database& database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS career_internal (
            account INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (account, key));
        CREATE TABLE IF NOT EXISTS career_sessions (
            id TEXT PRIMARY KEY, account INTEGER NOT NULL, track TEXT NOT NULL, bike TEXT NOT NULL,
            driver TEXT NOT NULL, difficulty TEXT NOT NULL, step TEXT NOT NULL, started INTEGER NOT NULL,
            state INTEGER NOT NULL, answer TEXT NOT NULL DEFAULT '');
        CREATE INDEX IF NOT EXISTS career_sessions_open ON career_sessions (account, state);
    )");
}

std::int64_t PlayerCareerStore::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(m_backend.Now().time_since_epoch()).count();
}

void PlayerCareerStore::AddCurrency(const std::string& code, std::int64_t amount) {
    if (amount >= 0)
        Store().AddCurrency(m_tx, Account(), code, amount);
    else
        Store().SubtractCurrency(m_tx, Account(), code, -amount);
}

std::optional<std::int64_t> PlayerCareerStore::Statistic(const std::string& name) {
    const auto statistic = Store().Statistic(m_tx, Account(), name);
    return statistic ? std::optional(statistic->Value) : std::nullopt;
}

std::optional<std::string> PlayerCareerStore::InternalData(const std::string& key) {
    Statement select = m_tx.Prepare("SELECT value FROM career_internal WHERE account = ?1 AND key = ?2");
    select.With(Account(), key);
    return select.Next() ? std::optional(select.Text(0)) : std::nullopt;
}

void PlayerCareerStore::SetInternalData(const std::string& key, const std::optional<std::string>& value) {
    if (value)
        m_tx.Prepare("INSERT INTO career_internal (account, key, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value")
            .With(Account(), key, *value)
            .Run();
    else
        m_tx.Prepare("DELETE FROM career_internal WHERE account = ?1 AND key = ?2").With(Account(), key).Run();
}

std::optional<SessionRow> PlayerCareerStore::FindSession(const std::string& id) {
    Statement select = m_tx.Prepare("SELECT id, track, bike, driver, difficulty, step, started, state, answer "
                                    "FROM career_sessions WHERE id = ?1 AND account = ?2");
    select.With(id, Account());
    if (!select.Next())
        return std::nullopt;
    return SessionRow{.Id = select.Text(0),
                      .TrackId = select.Text(1),
                      .BikeId = select.Text(2),
                      .DriverId = select.Text(3),
                      .DifficultyId = select.Text(4),
                      .GameModeStep = select.Text(5),
                      .StartedAt = select.Int(6),
                      .Status = static_cast<SessionRow::State>(select.Int(7)),
                      .Answer = select.Text(8)};
}

std::string PlayerCareerStore::OpenSession(SessionRow session) {
    m_tx.Prepare("UPDATE career_sessions SET state = ?1 WHERE account = ?2 AND state = ?3")
        .With(static_cast<int>(SessionRow::State::Replaced), Account(), static_cast<int>(SessionRow::State::Open))
        .Run();
    session.Id = RandomHex(SessionIdBytes);
    m_tx.Prepare("INSERT INTO career_sessions (id, account, track, bike, driver, difficulty, step, started, state) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .With(session.Id, Account(), session.TrackId, session.BikeId, session.DriverId, session.DifficultyId,
              session.GameModeStep, session.StartedAt, static_cast<int>(SessionRow::State::Open))
        .Run();
    return session.Id;
}

void PlayerCareerStore::EndSession(const std::string& id, const std::string& answer) {
    m_tx.Prepare("UPDATE career_sessions SET state = ?1, answer = ?2 WHERE id = ?3 AND account = ?4")
        .With(static_cast<int>(SessionRow::State::Ended), answer, id, Account())
        .Run();
}

std::optional<Career::OwnedItem> PlayerCareerStore::FindItem(const std::string& instanceId) {
    const std::optional<ItemInstance> instance = Store().Instance(m_tx, Account(), instanceId);
    if (!instance)
        return std::nullopt;
    return Career::OwnedItem{instance->InstanceId, instance->CatalogId, instance->CustomData};
}

std::vector<std::string> PlayerCareerStore::ValidatedReceipts(const std::string& catalogId) {
    return Server::ValidatedReceipts(m_tx, Account(), catalogId);
}

} // namespace Orvo::Server
