/*
 * Builds and tears down the backend and the online system that the signed-in tests share. The
 * constructor copies the shipped rules, starts the server, spawns the online system and signs in,
 * and each step needs the one before. Requests to the services' origin are rerouted to the local
 * server, so a restart of either side has to set the route again.
 */
#include "online/SignedInBackend.h"

#include "online/backend/LeaderboardAspect.h"
#include "online/backend/StorageAspect.h"
#include "platform/device/Files.h"
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"

namespace Orvo::Velmora {

namespace {

constexpr const char* ServicesOrigin = "https://services.vkz.invalid";

} // namespace

SignedInBackend::SignedInBackend(bool signIn) {
    // A copy, so rules that a test writes never reach the build folder.
    std::filesystem::copy(BuildFolder() / "content/server", Rules.Path(), std::filesystem::copy_options::recursive);
    Http().Lockstep = true;
    StartServer();
    StartOnline();
    if (signIn)
        EXPECT_TRUE(SignIn());
    TakeInfos("");
}

void SignedInBackend::RestartGame() {
    Restart();
    // The HTTP client's settings are made again after the restart, and before the online system
    // sends its first request.
    Http().Lockstep = true;
    Http().Reroute(ServicesOrigin, Host->Origin());
    StartOnline();
}

void SignedInBackend::StartOnline() {
    Online = Spawn<VKZ::VKZOnlineSystem>(R"(
        VKZOnlineSystem:
          m_ServiceFactories:
            - {class: GooglePlayGamesServiceFactory, m_Platform: ANDROID}
            - {class: BackendServiceFactory, m_Platform: ALL, CDNBaseURL: "https://services.vkz.invalid/cdn",
               TitleId: 7C3E1}
          m_AspectFactories: [{class: StorageAspectFactory}, {class: LeaderboardAspectFactory}]
    )");
    RunStep(Online->Init());
    Service = Online->GetService<BackendService>();
}

SignedInBackend::~SignedInBackend() {
    StopServer();
}

void SignedInBackend::WriteRules(const std::string& name, const nlohmann::json& rules) {
    // "catalogs/main" becomes catalogs/main.json in the copied rules, in place of a shipped file
    // of that name.
    const std::filesystem::path file = Rules.Path() / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(Files::Replace(file, AsBytes(rules.dump(2))));
}

void SignedInBackend::StartServer() {
    Host = std::make_unique<Server::LocalServer>();
    // The clock stands still unless a test moves it: with a step of 0 each read returns `Now`
    // unchanged, with 5 the reads give 12:05, 12:10 and so on from 12:00. Any line the server logs
    // fails the test.
    Server = std::make_unique<Server::BackendServer>(
        *Host, Server::BackendSettings{.StateFolder = State.Path(),
                                       .DataFolder = Rules.Path(),
                                       .Now =
                                           [this] {
                                               Now = Now.load() + std::chrono::minutes(ClockStepMinutes.load());
                                               return Now.load();
                                           },
                                       .Log = [](const std::string& line) { ADD_FAILURE() << line; }});
    Host->Start();
    Http().Reroute(ServicesOrigin, Host->Origin());
}

// Does nothing without a server, so the destructor may call it after a test has.
void SignedInBackend::StopServer() {
    // The server stops answering before what its routes use goes.
    if (Host)
        Host->Stop();
    Server.reset();
    Host.reset();
}

bool SignedInBackend::SignIn() {
    const auto result = std::make_shared<LoginServiceOperationResult>();
    RunStep(Service->Login(result));
    EXPECT_TRUE(result->Success) << result->ToString();
    return result->Success;
}

std::int64_t SignedInBackend::Account() {
    // Needs a running server and a signed-in player, whose profile gives the id to look up.
    Server::Transaction tx(Server->Db());
    Server::Statement row = tx.Prepare("SELECT account FROM accounts WHERE player_id = ?1");
    EXPECT_TRUE(row.With(Service->BackendPlayerProfile()->Id).Next());
    return row.Int(0);
}

void SignedInBackend::Change(
    const std::function<void(Server::Transaction&, Server::BackendServer&, std::int64_t account)>& work) {
    // Looked up first, because Account() opens a transaction of its own, which must be over before
    // this one begins.
    const std::int64_t account = Account();
    Server::Transaction tx(Server->Db());
    work(tx, *Server, account);
    tx.Commit();
}

} // namespace Orvo::Velmora
