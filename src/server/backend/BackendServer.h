// The stand-in for the hosted backend: accounts and sign-in, the player's state, the server's functions, and the
// areas that other files add. Its state is one SQLite database in the state folder; its rules are the JSON files of
// the data folder (data/server/, shipped with the content).
//
// Every call is a POST of one JSON object to /backend/<Name>. A player call brings the session token of its sign-in
// in the header X-Session-Token. The answer is {"Result": ...} with status 200, or {"Error": {"Code", "Name",
// "Message"}} with a 4xx or 5xx status. Each call runs in one transaction, committed only when it succeeds.
//
// To add a call: write a function or class of your own beside this file (as PlayerRoutes.cpp does), which calls
//     backend.Route("GetThings", BackendServer::Access::Player, [&backend](BackendServer::Call& call) {
//         call.Player().RequirePlayerId(call.Body.Text("PlayerId"));   // any id the caller names
//         ... work through call.Tx and backend.Store() ...
//         return nlohmann::json{{"Things", ...}};
//     });
// and mount it from BackendServer's constructor in one line. Throw BackendError to refuse, with a message that
// names the field. Routes that are not JSON calls (file bytes) go straight to Http().Routes(), and open their own
// Transaction. Server functions register with Functions().Register (CloudFunctions.h).
#pragma once

#include "server/ads/AdNetworkService.h"
#include "server/backend/Accounts.h"
#include "server/backend/Arguments.h"
#include "server/backend/CloudFunctions.h"
#include "server/backend/Database.h"
#include "server/backend/PlayerStore.h"
#include "server/backend/ServerData.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace Orvo::Server {

class GamesService;
class LocalServer;
class Catalog;
class StoreService;

struct BackendSettings {
    std::filesystem::path StateFolder; ///< Where the database is kept; made when missing.
    std::filesystem::path DataFolder;  ///< The rules: data/server/ as shipped.
    /// Where the rules that the build makes of the game's own data lie when DataFolder is the authored data/server/
    /// rather than the packed content's, which holds them: the build's generated/server/. Empty otherwise.
    std::filesystem::path BuiltFolder;
    std::function<std::chrono::system_clock::time_point()> Now = std::chrono::system_clock::now;
    /// Where the server reports its own failures. Never given a token.
    std::function<void(const std::string&)> Log;
};

class BackendServer {
public:
    enum class Access {
        Anyone, ///< Sign-in.
        Player, ///< Needs a live session token.
    };

    /// One call being answered.
    struct Call {
        /// The caller of a player call. Throws NotAuthenticated for a call open to anyone.
        const Caller& Player() const;
        /// Ends the call with its answer but without its changes, as a failed server function does.
        void KeepNothing() { Keep = false; }

        Transaction& Tx;
        const Arguments& Body;
        const Caller* Signed = nullptr;
        bool Keep = true;
    };
    using Handler = std::function<nlohmann::json(Call&)>;
    /// What a watched advert pays, as the career decides: nothing on success, else why not. Its changes are kept
    /// only on success; a BackendError that it throws refuses too.
    using AdvertGrantHandler =
        std::function<std::optional<std::string>(Transaction&, const Caller&, const AdvertReward&)>;

    static constexpr const char* TokenHeader = "X-Session-Token";
    static constexpr std::size_t MaxCallBytes = 1u << 20;

    /// Opens the database, reads the rules and adds the routes to a server that has not started yet.
    BackendServer(LocalServer& server, BackendSettings settings);
    ~BackendServer();

    /// POST /backend/<name>.
    void Route(const std::string& name, Access access, Handler handler);
    /// The same at any path, for the stand-ins of other hosts that share the server.
    void Mount(const std::string& path, Access access, Handler handler);

    Database& Db() { return *m_database; }
    const ServerData& Data() const { return m_data; }
    Accounts& Players() { return *m_accounts; }
    PlayerStore& Store() { return *m_store; }
    CloudFunctions& Functions() { return m_functions; }
    LocalServer& Http() { return m_server; }
    GamesService& Games() { return *m_games; }
    /// The stores' stand-ins, which sell the catalog's real-money items.
    StoreService& Stores() { return *m_stores; }
    /// Every version of the catalog, read once: what the store sells, the stores' stand-ins sell, receipts grant and
    /// the shop's functions price.
    const Catalog& StoreCatalog() const { return *m_catalog; }
    std::chrono::system_clock::time_point Now() const { return m_settings.Now(); }
    void Log(const std::string& line) const;

    /// The career registers what adverts pay.
    void OnAdvertWatched(AdvertGrantHandler handler) { m_advertGrant = std::move(handler); }
    /// For the advert network's stand-in: the reward of an advert watched by the player its "playerId" names, in one
    /// transaction. Nothing when granted, else why not.
    std::optional<std::string> GrantAdvert(const AdvertReward& reward);

    /// Whether a session token is live, for the content service.
    bool IsLiveToken(const std::string& token);
    /// The player whose live session token it is, for the advert network; none for any other token.
    std::optional<std::string> PlayerOfToken(const std::string& token);

private:
    void Serve(Access access, const Handler& handler, const httplib::Request& request, httplib::Response& response);
    void MountFunctions();
    void GiveNewAccountItsStart(Transaction& tx, const Caller& player);

    LocalServer& m_server;
    BackendSettings m_settings;
    ServerData m_data;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<PlayerStore> m_store;
    std::unique_ptr<GamesService> m_games;
    std::unique_ptr<Catalog> m_catalog;
    std::unique_ptr<StoreService> m_stores;
    CloudFunctions m_functions;
    AdvertGrantHandler m_advertGrant;
};

} // namespace Orvo::Server
