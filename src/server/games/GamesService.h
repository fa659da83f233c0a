// The stand-in for the platform's games service, as far as the backend needs it: it knows each platform player by
// the secret that the player's device made on its first run, and hands that device one-use server auth codes, which
// the backend redeems at sign-in for the platform player's id.
//
//   POST /games/ServerAuthCode {"PlayerId", "Secret", "DisplayName"}  ->  {"Result": {"ServerAuthCode", "DisplayName"}}
//
// The first request of a player id registers it with its secret; after that only the same secret gets a code.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace Orvo::Server {

class BackendServer;
class Transaction;

class GamesService {
public:
    /// A device holds the code of one sign-in until the next, which may come days later; the code is one-use and kept
    /// in memory only.
    static constexpr std::chrono::seconds CodeLifetime = std::chrono::days(7);

    /// Adds its route to the backend's server.
    explicit GamesService(BackendServer& backend);

    /// The platform player's id. Throws InvalidAuthCode for a code that is unknown, used or expired.
    std::string Redeem(Transaction& tx, std::string_view serverAuthCode) const;

private:
    BackendServer& m_backend;
};

} // namespace Orvo::Server
