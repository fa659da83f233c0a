// A backend of its own for each test, on the shipped rules and any that the test adds, called over HTTP as the game
// calls it. The clock is the test's; restarting keeps the database, as a stopped and started server would.
#pragma once

#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace Orvo::Server {

class BackendCalls : public Platform::RuntimeTest {
public:
    struct Player {
        Caller Ids;
        std::string Token;
    };

    BackendCalls();
    ~BackendCalls() override;

    /// Before Start().
    void WriteRules(const std::string& name, const nlohmann::json& rules);
    void Start();
    /// Stops the server and starts another on the same database.
    void Restart();

    /// A new account for each key.
    Player SignIn(const std::string& deviceId);
    /// {"Id", "Type"} of the player's entity.
    static nlohmann::json EntityOf(const Player& player);

    Platform::HttpResponse Send(Platform::HttpRequest request);
    Platform::HttpResponse Call(const std::string& name, const nlohmann::json& body, const std::string& token);
    /// The "Result" of a call that must succeed.
    nlohmann::json Ok(const std::string& name, const nlohmann::json& body, const Player& player);
    /// The code of a call that must be refused; its message goes to `message`.
    int Refused(const std::string& name, const nlohmann::json& body, const Player& player,
                std::string* message = nullptr);

    /// Runs `work` in a transaction of the server's database, and commits.
    void Change(const std::function<void(Transaction&, BackendServer&)>& work);

    Platform::TemporaryFolder State;
    Platform::TemporaryFolder Rules;
    std::atomic<std::chrono::system_clock::time_point> Now{std::chrono::system_clock::now()};
    std::unique_ptr<LocalServer> Host;
    std::unique_ptr<BackendServer> Backend;
};

} // namespace Orvo::Server
