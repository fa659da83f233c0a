/*
 * Puts the backend together and runs its calls. The constructor opens the database, builds the
 * accounts and the player store, and mounts each area's routes. Every route mounted through Mount
 * ends in Serve, which parses the body, authenticates if the route asks for it, runs the handler
 * in one transaction, and commits before it answers. GrantAdvert, IsLiveToken and PlayerOfToken
 * serve other services and turn failures into return values instead of exceptions.
 */
#include "server/backend/BackendServer.h"

#include "server/LocalServer.h"
#include "server/backend/BackendError.h"
#include "server/backend/Catalog.h"
#include "server/backend/FileRoutes.h"
#include "server/backend/Leaderboards.h"
#include "server/backend/PlayerRoutes.h"
#include "server/backend/PublicFiles.h"
#include "server/backend/ReceiptRoutes.h"
#include "server/backend/StoreRoutes.h"
#include "server/career/CareerServer.h"
#include "server/career/ShopServer.h"
#include "server/games/GamesService.h"
#include "server/store/StoreService.h"

#include <fmt/format.h>
#include <httplib.h>

#include <cstdio>

namespace Orvo::Server {
namespace {

constexpr const char* DatabaseFile = "backend.sqlite";

// Currencies must be in the rules, or at() throws and the backend does not start. MaxBalance may
// be missing and then keeps the store's own default.
PlayerStore::Rules StoreRules(const nlohmann::json& rules) {
    PlayerStore::Rules store;
    store.Currencies = rules.at("Currencies").get<std::vector<std::string>>();
    store.MaxBalance = rules.value("MaxBalance", store.MaxBalance);
    return store;
}

void Answer(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    // A name or a message may hold any text; the answer is still JSON.
    response.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void Refuse(httplib::Response& response, BackendCode code, const std::string& message) {
    Answer(response, HttpStatusOf(code),
           {{"Error", {{"Code", static_cast<int>(code)}, {"Name", NameOf(code)}, {"Message", message}}}});
}

} // namespace

// Signed is null on routes that are not mounted with Access::Player. A handler there that asks for
// the player ends the call with a 401.
const Caller& BackendServer::Call::Player() const {
    if (!Signed)
        throw BackendError(BackendCode::NotAuthenticated, "The call has no signed-in player");
    return *Signed;
}

// The data folders are read from m_settings because the parameter has been moved from by then.
BackendServer::BackendServer(LocalServer& server, BackendSettings settings)
    : m_server(server), m_settings(std::move(settings)), m_data(m_settings.DataFolder, m_settings.BuiltFolder) {
    const nlohmann::json& rules = m_data.Get("backend");
    m_database = std::make_unique<Database>(m_settings.StateFolder / DatabaseFile);
    // Each area makes its tables as it is mounted: in one transaction, so that a first start waits for the disk once,
    // not once for each table.
    m_database->Execute("BEGIN");
    m_accounts = std::make_unique<Accounts>(*m_database, std::chrono::seconds(rules.at("SessionSeconds").get<int>()),
                                            m_settings.Now);
    m_store =
        std::make_unique<PlayerStore>(*m_database, StoreRules(rules), [this] { return m_accounts->NowSeconds(); });
    // Added once m_store exists, which the hook writes to, and before any route could create an
    // account.
    m_accounts->OnNewAccount(std::bind_front(&BackendServer::GiveNewAccountItsStart, this));

    // Each area of the backend, mounted in one line.
    m_games = std::make_unique<GamesService>(*this);
    MountPlayerRoutes(*this);
    MountPublicFiles(server, m_data.Folder() / "cdn");
    m_catalog = std::make_unique<Catalog>(m_data); // a data folder without catalogs sells nothing
    // The store service is built on the catalog, and the receipt routes on both, so these lines
    // keep their order.
    m_stores = std::make_unique<StoreService>(*this, *m_catalog);
    MountReceiptRoutes(*this, *m_stores, *m_catalog);
    MountFileRoutes(*this);
    MountStoreRoutes(*this);
    MountLeaderboardRoutes(*this);
    // Comes before the career is mounted, so that the career's Login and Logout replace the plain
    // ones registered here and not the reverse.
    MountFunctions();
    m_database->Execute("COMMIT"); // the career seats its rivals in a transaction of its own
    // SQLite does not allow BEGIN inside an open transaction, so this cannot move above the
    // COMMIT.
    MountCareer(*this);
    MountShop(*this);
}

BackendServer::~BackendServer() = default;

void BackendServer::Log(const std::string& line) const {
    if (m_settings.Log)
        m_settings.Log(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// "ExecuteFunction" becomes /backend/ExecuteFunction; Mount takes a path as it stands.
void BackendServer::Route(const std::string& name, Access access, Handler handler) {
    Mount("/backend/" + name, access, std::move(handler));
}

void BackendServer::Mount(const std::string& path, Access access, Handler handler) {
    // The route holds a pointer to this object, so the backend has to outlive the last request
    // that the server handles.
    m_server.Routes().Post(path, [this, access, handler = std::move(handler)](const httplib::Request& request,
                                                                              httplib::Response& response) {
        Serve(access, handler, request, response);
    });
}

// Everything from the size check to the commit sits inside the try, so each failure gets a JSON
// refusal, and one thrown before the commit leaves the transaction uncommitted.
void BackendServer::Serve(Access access, const Handler& handler, const httplib::Request& request,
                          httplib::Response& response) {
    try {
        if (request.body.size() > MaxCallBytes)
            throw BackendError(
                BackendCode::RequestTooLarge,
                fmt::format("The body has {0} bytes; a call takes at most {1}", request.body.size(), MaxCallBytes));
        // A named local, because Arguments only refers to it and the handler reads from it until
        // it returns.
        const nlohmann::json body = Arguments::Parse(request.body);
        const Arguments arguments(body);
        Transaction tx(*m_database);
        std::optional<Caller> caller;
        // The token is checked in the handler's own transaction, after the body has parsed: a
        // malformed body is refused as InvalidRequest whatever token comes with it.
        if (access == Access::Player)
            caller = m_accounts->Authenticate(tx, request.get_header_value(TokenHeader));
        Call call{.Tx = tx, .Body = arguments, .Signed = caller ? &*caller : nullptr};
        const nlohmann::json result = handler(call);
        // The commit comes before the answer, so a commit that fails is reported as an error and
        // never as a 200. A handler that has cleared Keep still gets its 200, but its writes are
        // dropped.
        if (call.Keep)
            tx.Commit();
        Answer(response, 200, {{"Result", result}});
    } catch (const BackendError& error) {
        // This catch must stay ahead of the next one: BackendError is a std::exception too and
        // would otherwise be reported as Internal.
        Refuse(response, error.Code(), error.what());
    } catch (const std::exception& error) {
        // The log gets the exception's text; the client gets a fixed sentence without it.
        Log(fmt::format("The backend failed on {0}: {1}", request.path, error.what()));
        Refuse(response, BackendCode::Internal, "The server failed, and kept nothing of the call");
    }
}

// Returns nothing once the reward is committed, else the reason for refusing. The player comes
// from the reward's playerId parameter, not from a token, so whoever calls this must have made
// sure that the parameter names the right player.
std::optional<std::string> BackendServer::GrantAdvert(const AdvertReward& reward) {
    try {
        Transaction tx(*m_database);
        const std::optional<Caller> player = m_accounts->FindByPlayerId(tx, reward.Parameter("playerId"));
        if (!player)
            return "playerId: no player has this id";
        if (!m_advertGrant)
            return "The backend grants nothing for adverts";
        std::optional<std::string> refusal = m_advertGrant(tx, *player, reward);
        // A refusal skips the commit, so whatever the grant wrote before it refused is dropped as
        // well.
        if (!refusal)
            tx.Commit();
        return refusal;
    } catch (const BackendError& error) {
        return error.what();
    } catch (const std::exception& error) {
        Log(fmt::format("The backend failed to grant an advert's reward: {0}", error.what()));
        return "The server failed, and granted nothing";
    }
}

// Only reads, so the transaction is never committed. A database failure is logged and counts as
// not live.
bool BackendServer::IsLiveToken(const std::string& token) {
    try {
        Transaction tx(*m_database);
        return m_accounts->IsLive(tx, token);
    } catch (const std::exception& error) {
        Log(fmt::format("The backend could not check a token: {0}", error.what()));
        return false;
    }
}

// Like IsLiveToken, but it tells which player it is. A dead token is routine and goes unlogged,
// while any other failure is logged; the caller sees no player in both cases.
std::optional<std::string> BackendServer::PlayerOfToken(const std::string& token) {
    try {
        Transaction tx(*m_database);
        return m_accounts->Authenticate(tx, token).PlayerId;
    } catch (const BackendError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        Log(fmt::format("The backend could not check a token: {0}", error.what()));
        return std::nullopt;
    }
}

// Runs as a hook inside the sign-in's transaction, so a malformed entry throws and takes the new
// account down with it. NewAccount must exist; each section in it may be missing.
void BackendServer::GiveNewAccountItsStart(Transaction& tx, const Caller& player) {
    const nlohmann::json& start = m_data.Get("backend").at("NewAccount");
    // Each section is held by name: items() of a temporary would outlive it.
    const nlohmann::json currencies = start.value("Currencies", nlohmann::json::object());
    const nlohmann::json readOnlyData = start.value("ReadOnlyData", nlohmann::json::object());
    const nlohmann::json statistics = start.value("Statistics", nlohmann::json::object());
    for (const auto& [code, amount] : currencies.items())
        m_store->AddCurrency(tx, player.Account, code, amount.get<std::int64_t>());
    // The value is stored as JSON text: the number 5 as 5, the text abc with its quotes as "abc".
    for (const auto& [key, value] : readOnlyData.items())
        m_store->SetReadOnlyData(tx, player.Account, key, value.dump());
    for (const auto& [name, value] : statistics.items())
        m_store->SetStatistic(tx, player.Account, name, value.get<std::int64_t>());
    // Here the temporary array is itself the range, so the loop keeps it alive. An item listed
    // twice is granted twice.
    for (const nlohmann::json& item : start.value("Inventory", nlohmann::json::array()))
        m_store->Grant(tx, player.Account, item.get<std::string>(), nlohmann::json::object(), false);
}

void BackendServer::MountFunctions() {
    // {"Entity": {"Id", "Type"}, "FunctionName", "FunctionParameter": {...}}
    //   -> {"FunctionName", "FunctionResult", "ExecutionTimeMs", "Error": {"Error", "Message"}}
    Route("ExecuteFunction", Access::Player, [this](Call& call) -> nlohmann::json {
        const Arguments entity = call.Body.Object("Entity");
        // Functions run for the TitleId; the EntityId that owns the player's files is refused
        // here.
        call.Player().RequireTitleId(entity.Text("Id"));
        if (entity.Text("Type") != call.Player().EntityType)
            entity.Refuse("Type", "not the signed-in player's own");
        const std::string name = call.Body.Text("FunctionName");
        const FunctionHandler* function = m_functions.Find(name);
        if (!function)
            call.Body.Refuse("FunctionName", fmt::format("no function is called {0}", name));
        // A missing or null parameter becomes an empty object, so a function can rely on getting
        // an object.
        const nlohmann::json* parameter = call.Body.Find("FunctionParameter");
        const nlohmann::json arguments = parameter ? *parameter : nlohmann::json::object();
        if (!arguments.is_object())
            call.Body.Refuse("FunctionParameter", "must be a JSON object");

        nlohmann::json answer = {{"FunctionName", name}};
        const auto started = std::chrono::steady_clock::now();
        // A function that fails is an outcome of the call, not a failed call: the client gets
        // status 200 with an Error member in place of FunctionResult.
        try {
            FunctionCall functionCall{.Tx = call.Tx,
                                      .Player = call.Player(),
                                      .Arguments = arguments,
                                      .Data = m_data,
                                      .Store = *m_store,
                                      .Backend = *this};
            answer["FunctionResult"] = (*function)(functionCall);
        } catch (const DatabaseError&) {
            throw; // The server's own failure, not the function's.
        } catch (const std::exception& error) {
            // Drops what the function wrote before it threw, because Serve commits whenever Keep
            // is still set. A BackendError ends up here too, so its message reaches the client but
            // its code does not.
            call.KeepNothing();
            answer["Error"] = {{"Error", "FunctionExecutionError"}, {"Message", error.what()}};
        }
        // Measured on the steady clock, which clock changes do not disturb, and cut to whole
        // milliseconds: 2.9 ms is reported as 2. A failed function is timed as well.
        answer["ExecutionTimeMs"] =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        return answer;
    });

    // The server's part of signing in and out of the game. The career's own versions replace these.
    m_functions.Register(
        "Login", [](FunctionCall&) -> nlohmann::json { return {{"code", 0}, {"success", true}, {"message", ""}}; });
    m_functions.Register(
        "Logout", [](FunctionCall&) -> nlohmann::json { return {{"code", 0}, {"success", true}, {"message", ""}}; });
}

} // namespace Orvo::Server
