// The backend's players. An account is found by one of its sign-ins (a platform player id, a device's custom id) and
// has three ids of its own, made different from each other so that a mix-up shows at once:
//   PlayerId   the backend's player, named by the player calls (GetPlayerInfo)
//   TitleId    the player's account in this title, the entity that runs cloud functions
//   EntityId   the entity that the session token belongs to, which owns the player's files
// A sign-in hands out a random session token that expires; every other call must bring a live one, and may name only
// the ids of the token's own account.
#pragma once

#include "server/backend/Database.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Server {

/// The account behind a live session token.
struct Caller {
    /// Each throws NotYourId unless the id is the caller's own.
    void RequirePlayerId(std::string_view id) const;
    void RequireTitleId(std::string_view id) const;
    void RequireEntity(std::string_view id, std::string_view type) const;

    std::int64_t Account = 0; ///< The database's row, for the player store.
    std::string PlayerId;
    std::string TitleId;
    std::string EntityId;
    std::string EntityType;
};

struct SignInOutcome {
    Caller Player;
    std::string SessionToken;      ///< Given once: the database keeps only its digest.
    std::int64_t TokenExpires = 0; ///< Seconds since 1970, UTC.
    bool NewlyCreated = false;
};

/// Which of a player's sign-ins found the account.
enum class SignInKind { GamesService, CustomId };

class Accounts {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    /// Runs in the transaction of the sign-in that makes the account, before the sign-in answers.
    using NewAccountHook = std::function<void(Transaction&, const Caller&)>;

    static constexpr const char* EntityType = "title_player_account";
    static constexpr int MinDisplayName = 3; ///< Characters, not bytes.
    static constexpr int MaxDisplayName = 25;

    Accounts(Database& database, std::chrono::seconds tokenLifetime, Clock now);

    void OnNewAccount(NewAccountHook hook) { m_newAccountHooks.push_back(std::move(hook)); }

    /// Throws AccountNotFound when there is no account and `create` is false.
    SignInOutcome SignIn(Transaction& tx, SignInKind kind, std::string_view key, bool create);
    /// Throws NotAuthenticated for a token the server never gave, EntityTokenExpired for one that has expired.
    Caller Authenticate(Transaction& tx, std::string_view token) const;
    /// None when no account has that player id: for the stand-ins of other hosts, which name players by it.
    std::optional<Caller> FindByPlayerId(Transaction& tx, std::string_view playerId) const;
    /// Whether a token is live, for services that only need to know that.
    bool IsLive(Transaction& tx, std::string_view token) const;

    /// Throws InvalidDisplayName outside 3 to 25 characters. Two players may have the same name.
    std::string SetDisplayName(Transaction& tx, const Caller& player, std::string_view name);
    std::string DisplayName(Transaction& tx, std::int64_t account) const;
    /// Seconds since 1970, UTC.
    std::int64_t CreatedAt(Transaction& tx, std::int64_t account) const;

    std::int64_t NowSeconds() const;

private:
    Caller CreateAccount(Transaction& tx, SignInKind kind, std::string_view key);

    std::chrono::seconds m_tokenLifetime;
    Clock m_now;
    std::vector<NewAccountHook> m_newAccountHooks;
};

/// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view text);

} // namespace Orvo::Server
