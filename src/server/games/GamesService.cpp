/*
 * Registers platform players and trades their secrets for short-lived codes, which Redeem later
 * turns back into player ids. The constructor creates both tables and mounts the route that writes
 * them; Redeem reads and deletes the code rows that route inserted. Secrets and codes are stored
 * as digests, so each lookup digests its input first.
 */
#include "server/games/GamesService.h"

#include "server/backend/BackendError.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Random.h"

namespace Orvo::Server {
namespace {

constexpr std::size_t MaxIdCharacters = 64;

// Both bounds are inclusive: a Secret of 31 characters is refused and one of 32 passes, while a
// DisplayName may be empty.
void RequireLength(const Arguments& body, std::string_view name, const std::string& text, std::size_t least,
                   std::size_t most) {
    const std::size_t characters = CharacterCount(text);
    if (characters < least || characters > most)
        body.Refuse(name, fmt::format("must have {0} to {1} characters", least, most));
}

} // namespace

GamesService::GamesService(BackendServer& backend) : m_backend(backend) {
    backend.Db().Execute(R"(
        CREATE TABLE IF NOT EXISTS games_players (
            player_id TEXT PRIMARY KEY,
            secret_digest TEXT NOT NULL,
            display_name TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS games_auth_codes (
            code_digest TEXT PRIMARY KEY,
            player_id TEXT NOT NULL REFERENCES games_players(player_id),
            expires INTEGER NOT NULL);
    )");

    // The handler keeps `this`, so the service must stay alive and in place while the server can
    // still call the route.
    backend.Mount("/games/ServerAuthCode", BackendServer::Access::Anyone, [this](BackendServer::Call& call) {
        const std::string playerId = call.Body.Text("PlayerId");
        const std::string secret = call.Body.Text("Secret");
        const std::string displayName = call.Body.Text("DisplayName");
        RequireLength(call.Body, "PlayerId", playerId, 1, MaxIdCharacters);
        RequireLength(call.Body, "Secret", secret, 32, 256);
        RequireLength(call.Body, "DisplayName", displayName, 0, 64);

        // A known player id leaves its row untouched, so the select below reads the first secret
        // and name for newcomers and returning players alike. A later DisplayName is therefore
        // ignored, and the reply carries the stored one.
        call.Tx
            .Prepare("INSERT INTO games_players (player_id, secret_digest, display_name) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (player_id) DO NOTHING")
            .With(playerId, DigestHex(secret), displayName)
            .Run();
        Statement player =
            call.Tx.Prepare("SELECT secret_digest, display_name FROM games_players WHERE player_id = ?1");
        player.With(playerId);
        if (!player.Next() || player.Text(0) != DigestHex(secret))
            throw BackendError(BackendCode::NotAuthenticated, "Secret: not the one this player registered");
        const std::string storedName = player.Text(1);

        const std::int64_t now = m_backend.Players().NowSeconds();
        // A code issued at second 1000 expires at 605800 and counts as expired from that second
        // on; Redeem uses the same `<=`.
        call.Tx.Prepare("DELETE FROM games_auth_codes WHERE expires <= ?1").With(now).Run();
        const std::string code = RandomHex(24);
        call.Tx.Prepare("INSERT INTO games_auth_codes (code_digest, player_id, expires) VALUES (?1, ?2, ?3)")
            .With(DigestHex(code), playerId, now + CodeLifetime.count())
            .Run();
        return nlohmann::json{{"ServerAuthCode", code}, {"DisplayName", storedName}};
    });
}

std::string GamesService::Redeem(Transaction& tx, std::string_view serverAuthCode) const {
    const std::string digest = DigestHex(serverAuthCode);
    Statement code = tx.Prepare("SELECT player_id, expires FROM games_auth_codes WHERE code_digest = ?1");
    code.With(digest);
    if (!code.Next())
        throw BackendError(BackendCode::InvalidAuthCode, "ServerAuthCode: unknown or already used");
    const std::string playerId = code.Text(0);
    const bool expired = code.Int(1) <= m_backend.Players().NowSeconds();
    // The row goes whether or not the code has expired, within the caller's transaction, so the
    // code is spent once that commits.
    tx.Prepare("DELETE FROM games_auth_codes WHERE code_digest = ?1").With(digest).Run();
    if (expired)
        throw BackendError(BackendCode::InvalidAuthCode, "ServerAuthCode: expired");
    return playerId;
}

} // namespace Orvo::Server
