#include "server/career/CareerServer.h"

#include "server/backend/BackendServer.h"
#include "server/backend/Random.h"
#include "server/career/CareerFunctions.h"

#include <chrono>
#include <memory>

namespace Orvo::Server {
namespace {

using Career::CareerStore;
using Career::Economy;
using Career::SessionRow;
using nlohmann::json;

constexpr std::size_t SessionIdBytes = 16;

void CreateTables(Database& database) {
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

/// The caller's records, inside the call's transaction.
class PlayerCareerStore final : public CareerStore {
public:
    PlayerCareerStore(BackendServer& backend, Transaction& tx, const Caller& player)
        : m_backend(backend), m_tx(tx), m_player(player) {}

    std::string PlayerKey() override { return m_player.PlayerId; }
    std::int64_t Now() override {
        return std::chrono::duration_cast<std::chrono::seconds>(m_backend.Now().time_since_epoch()).count();
    }

    std::int64_t Currency(const std::string& code) override { return Store().Balance(m_tx, Account(), code); }
    void AddCurrency(const std::string& code, std::int64_t amount) override {
        if (amount >= 0)
            Store().AddCurrency(m_tx, Account(), code, amount);
        else
            Store().SubtractCurrency(m_tx, Account(), code, -amount);
    }
    std::optional<std::int64_t> Statistic(const std::string& name) override {
        const auto statistic = Store().Statistic(m_tx, Account(), name);
        return statistic ? std::optional(statistic->Value) : std::nullopt;
    }
    void SetStatistic(const std::string& name, std::int64_t value) override {
        Store().SetStatistic(m_tx, Account(), name, value);
    }
    std::optional<std::string> ReadOnlyData(const std::string& key) override {
        return Store().ReadOnlyData(m_tx, Account(), key);
    }
    void SetReadOnlyData(const std::string& key, const std::string& value) override {
        Store().SetReadOnlyData(m_tx, Account(), key, value);
    }
    std::optional<std::string> InternalData(const std::string& key) override {
        Statement select = m_tx.Prepare("SELECT value FROM career_internal WHERE account = ?1 AND key = ?2");
        select.With(Account(), key);
        return select.Next() ? std::optional(select.Text(0)) : std::nullopt;
    }
    void SetInternalData(const std::string& key, const std::optional<std::string>& value) override {
        if (value)
            m_tx.Prepare("INSERT INTO career_internal (account, key, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT (account, key) DO UPDATE SET value = excluded.value")
                .With(Account(), key, *value)
                .Run();
        else
            m_tx.Prepare("DELETE FROM career_internal WHERE account = ?1 AND key = ?2").With(Account(), key).Run();
    }
    void GrantItem(const std::string& catalogId) override { Store().Grant(m_tx, Account(), catalogId); }

    std::optional<SessionRow> FindSession(const std::string& id) override {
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
    std::string OpenSession(SessionRow session) override {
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
    void EndSession(const std::string& id, const std::string& answer) override {
        m_tx.Prepare("UPDATE career_sessions SET state = ?1, answer = ?2 WHERE id = ?3 AND account = ?4")
            .With(static_cast<int>(SessionRow::State::Ended), answer, id, Account())
            .Run();
    }

private:
    PlayerStore& Store() { return m_backend.Store(); }
    std::int64_t Account() const { return m_player.Account; }

    BackendServer& m_backend;
    Transaction& m_tx;
    const Caller& m_player;
};

using CareerFunction = json (*)(CareerStore&, const Economy&, const json&);

/// Gives a database that has never seen them the invented rivals of the leaderboards, so that a new player has
/// somebody to beat. Their sign-in key is no device's.
void SeatRivals(BackendServer& backend, const Economy& economy) {
    Transaction tx(backend.Db());
    for (const Career::Rival& rival : economy.Rivals) {
        const SignInOutcome seat = backend.Players().SignIn(tx, SignInKind::CustomId, "rival:" + rival.Name, true);
        if (!seat.NewlyCreated)
            continue;
        backend.Players().SetDisplayName(tx, seat.Player, rival.Name);
        for (const auto& [statistic, value] : rival.Statistics)
            backend.Store().SetStatistic(tx, seat.Player.Account, statistic, value);
    }
    tx.Commit();
}

} // namespace

void MountCareer(BackendServer& backend) {
    const auto economy = std::make_shared<const Economy>(Economy::Load(backend.Data().Folder() / "career"));
    CreateTables(backend.Db());

    backend.Players().OnNewAccount([&backend, economy](Transaction& tx, const Caller& player) {
        PlayerCareerStore store(backend, tx, player);
        Career::GrantStartingRecords(store, *economy);
    });

    SeatRivals(backend, *economy);

    const std::pair<const char*, CareerFunction> functions[] = {
        {"Login", Career::Login},           {"Logout", Career::Logout}, {"StartSession", Career::StartSession},
        {"EndSession", Career::EndSession}, {"AddHC", Career::AddHC},
    };
    for (const auto& [name, function] : functions) {
        backend.Functions().Register(name, [&backend, economy, function](FunctionCall& call) {
            PlayerCareerStore store(backend, call.Tx, call.Player);
            return function(store, *economy, call.Arguments);
        });
    }
}

} // namespace Orvo::Server
