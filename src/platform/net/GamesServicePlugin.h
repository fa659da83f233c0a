// The platform's games service: it signs the device's player in, names him, and hands out server auth codes, which
// the backend redeems at sign-in for the player's platform id.
//
// Our games service is a stand-in on the local server. On its first run the device makes a random identity (a player
// id, a secret and a name), kept in a file of the player's data folder that only its owner may read; the service
// knows the player by that secret from then on. Each code serves one sign-in: when one is read, the next is fetched.
#pragma once

#include "platform/scene/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class HttpCall;

struct GamesServiceConfiguration {
    std::vector<std::string> Scopes;
    bool RequestServerAuthCode = false;
    bool ForceRefreshToken = false;
};

class GamesServicePlugin final : public Service {
public:
    /// The local player, once signed in.
    struct LocalUser {
        std::string Id;
        std::string UserName;
    };

    GamesServicePlugin();
    ~GamesServicePlugin() override;

    void Initialize(GamesServiceConfiguration configuration);
    void SetDebugLogging(bool on) { m_debugLogging = on; }
    /// Makes it the engine's social platform.
    void Activate() { m_active = true; }
    bool IsActive() const { return m_active; }

    /// Answers on the main thread, in a later frame: success, and an error text on failure.
    void Authenticate(std::function<void(bool success, const std::string& error)> done);
    bool IsAuthenticated() const { return m_authenticated; }
    const LocalUser& User() const { return m_user; }
    /// The current code, empty before sign-in or while the next is on its way.
    std::string GetServerAuthCode();

    void OnPhase(FramePhase phase) override;

    /// Where the service answers; the application reroutes it to the local server.
    std::string Origin = "https://services.vkz.invalid";
    float TimeoutSeconds = 15.0f;

private:
    struct Identity;
    struct Exchange;

    const Identity& OwnIdentity();
    void FetchCode(std::function<void(bool success, const std::string& error)> done);

    GamesServiceConfiguration m_configuration;
    std::unique_ptr<Identity> m_identity;
    std::shared_ptr<Exchange> m_exchange; ///< Shared with the call in flight.
    LocalUser m_user;
    bool m_debugLogging = false;
    bool m_active = false;
    bool m_authenticated = false;
};

inline GamesServicePlugin& GamesService() {
    return Runtime::Use<GamesServicePlugin>();
}

} // namespace Platform
