/*
 * Stores accounts, their sign-ins and their sessions in three tables, and turns a session token
 * back into the account it was given for. SignIn finds or creates the account and writes a session
 * row; later calls bring the token to Authenticate, and the Caller it returns checks the ids that
 * a request names. The methods that touch player rows work in the transaction they are handed and
 * none of them commits, so whoever opened it decides whether an account, a session or a new name
 * stays.
 */
#include "server/backend/Accounts.h"

#include "server/backend/BackendError.h"
#include "server/backend/Random.h"

#include <fmt/format.h>

namespace Orvo::Server {
namespace {

// Compares byte for byte. The message names the field at fault and leaves out both ids.
void RequireSame(std::string_view named, std::string_view own, std::string_view what) {
    if (named != own)
        throw BackendError(BackendCode::NotYourId, fmt::format("{0}: not the signed-in player's own", what));
}

} // namespace

void Caller::RequirePlayerId(std::string_view id) const {
    RequireSame(id, PlayerId, "PlayerId");
}

void Caller::RequireTitleId(std::string_view id) const {
    RequireSame(id, TitleId, "TitleId");
}

// The id is checked first, so when both are wrong the refusal names Entity.Id.
void Caller::RequireEntity(std::string_view id, std::string_view type) const {
    RequireSame(id, EntityId, "Entity.Id");
    RequireSame(type, EntityType, "Entity.Type");
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character.
// "Zoë" is 4 bytes, 5A 6F C3 AB: AB masked with C0 gives 80 and is skipped, so the count is 3. A
// letter followed by a separate combining accent counts as 2.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Accounts::Accounts(Database& database, std::chrono::seconds tokenLifetime, Clock now)
    : m_tokenLifetime(tokenLifetime), m_now(std::move(now)) {
    // IF NOT EXISTS lets a restart keep its rows. The key (kind, key) ties a sign-in to one
    // account, while an account may have several sign-ins. The index serves the expiry sweep in
    // SignIn.
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            account INTEGER PRIMARY KEY,
            player_id TEXT NOT NULL UNIQUE,
            title_id TEXT NOT NULL UNIQUE,
            entity_id TEXT NOT NULL UNIQUE,
            display_name TEXT NOT NULL DEFAULT '',
            created INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS sign_ins (
            kind INTEGER NOT NULL,
            key TEXT NOT NULL,
            account INTEGER NOT NULL REFERENCES accounts(account),
            PRIMARY KEY (kind, key));
        CREATE TABLE IF NOT EXISTS sessions (
            token_digest TEXT PRIMARY KEY,
            account INTEGER NOT NULL REFERENCES accounts(account),
            expires INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions(expires);
    )");
}

// Both the expiry written by SignIn and the test in Authenticate use this clock, so replacing it
// moves them together.
std::int64_t Accounts::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(m_now().time_since_epoch()).count();
}

SignInOutcome Accounts::SignIn(Transaction& tx, SignInKind kind, std::string_view key, bool create) {
    SignInOutcome outcome;
    // The key counts only within its kind: the same text under another kind is a different sign-in
    // and may lead to another account.
    Statement found = tx.Prepare(
        "SELECT a.account, a.player_id, a.title_id, a.entity_id FROM sign_ins s JOIN accounts a USING (account) "
        "WHERE s.kind = ?1 AND s.key = ?2");
    found.With(static_cast<int>(kind), key);
    if (found.Next()) {
        outcome.Player = {.Account = found.Int(0),
                          .PlayerId = found.Text(1),
                          .TitleId = found.Text(2),
                          .EntityId = found.Text(3),
                          .EntityType = EntityType};
    } else if (create) {
        outcome.Player = CreateAccount(tx, kind, key);
        outcome.NewlyCreated = true;
    } else {
        throw BackendError(BackendCode::AccountNotFound, "No account signs in with that id");
    }

    // One reading of the clock serves both the sweep and the new expiry. The sweep covers the
    // sessions of all accounts, and its bound agrees with Authenticate, where a session is already
    // over in the second it expires.
    const std::int64_t now = NowSeconds();
    tx.Prepare("DELETE FROM sessions WHERE expires <= ?1").With(now).Run();
    outcome.SessionToken = RandomHex(32);
    // With a lifetime of 3600, a sign-in at second 1000 expires at 4600: the token works at 4599
    // and is refused at 4600.
    outcome.TokenExpires = now + m_tokenLifetime.count();
    // The account's other unexpired sessions are left alone, so a sign-in on a second device does
    // not end the first.
    tx.Prepare("INSERT INTO sessions (token_digest, account, expires) VALUES (?1, ?2, ?3)")
        .With(DigestHex(outcome.SessionToken), outcome.Player.Account, outcome.TokenExpires)
        .Run();
    return outcome;
}

Caller Accounts::CreateAccount(Transaction& tx, SignInKind kind, std::string_view key) {
    Caller player{.PlayerId = RandomId(), .TitleId = RandomId(), .EntityId = RandomId(), .EntityType = EntityType};
    tx.Prepare("INSERT INTO accounts (player_id, title_id, entity_id, created) VALUES (?1, ?2, ?3, ?4)")
        .With(player.PlayerId, player.TitleId, player.EntityId, NowSeconds())
        .Run();
    // Must be read before the sign_ins insert below, which would replace the last inserted id with
    // its own.
    player.Account = tx.Db().LastInsertId();
    tx.Prepare("INSERT INTO sign_ins (kind, key, account) VALUES (?1, ?2, ?3)")
        .With(static_cast<int>(kind), key, player.Account)
        .Run();
    // The hooks run last, in the order they were added, because they need the account's row number
    // and may write rows that refer to it. An exception from one leaves through SignIn, before any
    // session is written.
    for (const NewAccountHook& hook : m_newAccountHooks)
        hook(tx, player);
    return player;
}

// Looks the token up by the same digest that SignIn stored. Using a token does not prolong it: the
// expiry stays as written at sign-in.
Caller Accounts::Authenticate(Transaction& tx, std::string_view token) const {
    if (token.empty())
        throw BackendError(BackendCode::NotAuthenticated, "The call needs a session token: sign in first");
    Statement found =
        tx.Prepare("SELECT a.account, a.player_id, a.title_id, a.entity_id, s.expires FROM sessions s JOIN accounts a "
                   "USING (account) WHERE s.token_digest = ?1");
    found.With(DigestHex(token));
    if (!found.Next())
        throw BackendError(BackendCode::NotAuthenticated, "The session token is not one this server gave");
    if (found.Int(4) <= NowSeconds())
        throw BackendError(BackendCode::EntityTokenExpired, "The session token has expired: sign in again");
    return {.Account = found.Int(0),
            .PlayerId = found.Text(1),
            .TitleId = found.Text(2),
            .EntityId = found.Text(3),
            .EntityType = EntityType};
}

// Only a BackendError means that the token is not live. Other exceptions pass through, so that a
// failure to check is not mistaken for an answer.
bool Accounts::IsLive(Transaction& tx, std::string_view token) const {
    try {
        Authenticate(tx, token);
        return true;
    } catch (const BackendError&) {
        return false;
    }
}

// Length is the only rule checked here, in characters: "Zoë" passes with 3 although it takes 4
// bytes.
std::string Accounts::SetDisplayName(Transaction& tx, const Caller& player, std::string_view name) {
    const std::size_t characters = CharacterCount(name);
    if (characters < MinDisplayName || characters > MaxDisplayName)
        throw BackendError(BackendCode::InvalidDisplayName,
                           fmt::format("DisplayName: must have {0} to {1} characters, not {2}", MinDisplayName,
                                       MaxDisplayName, characters));
    tx.Prepare("UPDATE accounts SET display_name = ?1 WHERE account = ?2").With(name, player.Account).Run();
    return std::string(name);
}

// An account number without a row is no error here, so callers cannot use this to test whether an
// account exists.
std::string Accounts::DisplayName(Transaction& tx, std::int64_t account) const {
    Statement found = tx.Prepare("SELECT display_name FROM accounts WHERE account = ?1");
    found.With(account);
    return found.Next() ? found.Text(0) : "";
}

// Looks at no session: the Caller shows that the account exists, not that its player is signed in.
std::optional<Caller> Accounts::FindByPlayerId(Transaction& tx, std::string_view playerId) const {
    Statement found = tx.Prepare("SELECT account, player_id, title_id, entity_id FROM accounts WHERE player_id = ?1");
    found.With(playerId);
    if (!found.Next())
        return std::nullopt;
    return Caller{.Account = found.Int(0),
                  .PlayerId = found.Text(1),
                  .TitleId = found.Text(2),
                  .EntityId = found.Text(3),
                  .EntityType = EntityType};
}

// 0 stands for an account that does not exist, so treat it as no answer rather than as a date in
// 1970.
std::int64_t Accounts::CreatedAt(Transaction& tx, std::int64_t account) const {
    Statement found = tx.Prepare("SELECT created FROM accounts WHERE account = ?1");
    found.With(account);
    return found.Next() ? found.Int(0) : 0;
}

} // namespace Orvo::Server
