// The platform sign-in on Android: signs the local player in to the platform's games service, keeps his id and name
// as its profile, and hands out the server auth code that the backend service exchanges for a backend login. The
// backend service is its only user.
#pragma once

#include "online/system/ServiceBase.h"

namespace Orvo::Velmora {

class GooglePlayGamesService final : public ServiceBase {
public:
    enum class Status { IDLE, INITED, LOGGED_IN, ERROR };

    /// Sets the plugin up and makes it the social platform. `result` is left as it came.
    Step<> Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) override;
    Step<> Uninit() override { co_return; }
    /// Signed in already: answers ALREADY_SIGNED_IN without asking the platform.
    Step<> Login(std::shared_ptr<LoginServiceOperationResult> result) override;
    /// Resets the service's state and profile only: the platform stays signed in.
    Step<> Logout(std::shared_ptr<LogoutServiceOperationResult> result) override;

    /// Asked of the plugin each time it is read.
    std::string ServerAuthCode() const;
    Status CurrentStatus() const { return m_Status; }

private:
    Step<> AuthenticateUser(std::shared_ptr<LoginServiceOperationResult> result,
                            std::shared_ptr<PlayerProfile> playerProfile);

    Status m_Status = Status::IDLE;
};

class GooglePlayGamesServiceFactory final : public ServiceFactory<GooglePlayGamesService> {};

} // namespace Orvo::Velmora
