// A backend of its own for each test, as the game runs it (a local server on the shipped rules and any that the test
// adds), and the game's online system with the backend service and the storage and leaderboard aspects, signed in
// through the platform's games service. Restarting the server keeps its database.
#pragma once

#include "online/backend/BackendService.h"
#include "online/system/OnlineSystem.h"
#include "platform/device/TemporaryFolder.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace Orvo::Velmora {

class SignedInBackend : public RuntimeTest {
public:
    /// Starts the server and the online system; `signIn` signs the player in too.
    explicit SignedInBackend(bool signIn = true);
    ~SignedInBackend() override;

    /// A rules file of the server, such as "catalogs/main", written before the server starts.
    void WriteRules(const std::string& name, const nlohmann::json& rules);
    void StartServer();
    void StopServer();
    /// Ends the game and starts it again, up to the online system's Init. The server lives on.
    void RestartGame();
    /// True when the whole sign-in succeeded.
    bool SignIn();

    /// Runs `work` in a transaction of the server's database, and commits, for the caller's account.
    void Change(const std::function<void(Server::Transaction&, Server::BackendServer&, std::int64_t account)>& work);
    /// The signed-in player's account on the server.
    std::int64_t Account();

    Platform::TemporaryFolder State;
    Platform::TemporaryFolder Rules;
    std::atomic<std::chrono::system_clock::time_point> Now{std::chrono::system_clock::now()};
    /// How far the server's clock moves each time the server reads it.
    std::atomic<int> ClockStepMinutes{0};
    std::unique_ptr<Server::LocalServer> Host;
    std::unique_ptr<Server::BackendServer> Server;
    Ref<VKZ::VKZOnlineSystem> Online;
    Ref<BackendService> Service;

private:
    /// Spawns the online system and runs its Init, as a start of the game does.
    void StartOnline();
};

} // namespace Orvo::Velmora
