#include "online/signin/GooglePlayGamesService.h"

#include "online/system/PlayerProfile.h"
#include "platform/net/GamesServicePlugin.h"

namespace Orvo::Velmora {

REFLECT(GooglePlayGamesService, ServiceBase) {}
REFLECT(GooglePlayGamesServiceFactory, ServiceFactory<GooglePlayGamesService>) {}

Step<> GooglePlayGamesService::Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) {
    co_await ServiceBase::Init(onlineSystem, result);
    m_Status = Status::IDLE;
    GamesService().Initialize({.Scopes = {"profile"}, .RequestServerAuthCode = true, .ForceRefreshToken = false});
    GamesService().SetDebugLogging(true);
    GamesService().Activate();
    m_Status = Status::INITED;
}

Step<> GooglePlayGamesService::Login(std::shared_ptr<LoginServiceOperationResult> result) {
    Log::Info("GooglePlayGamesService::LinkWithGooglePlayGames()");
    if (m_Status == Status::LOGGED_IN) {
        result->Error.reset();
        result->Success = true;
        result->Status = SignInStatus::ALREADY_SIGNED_IN;
        co_return;
    }
    m_LoggedInProfile = std::make_shared<PlayerProfile>();
    co_await AuthenticateUser(result, m_LoggedInProfile);
}

Step<> GooglePlayGamesService::AuthenticateUser(std::shared_ptr<LoginServiceOperationResult> result,
                                                std::shared_ptr<PlayerProfile> playerProfile) {
    Log::Info("GooglePlayGamesService::AuthenticateUser()");
    struct Answer {
        bool Arrived = false;
        bool Success = false;
        std::string Error;
    };
    const auto answer = std::make_shared<Answer>();
    GamesService().Authenticate([answer](bool success, const std::string& error) {
        *answer = {.Arrived = true, .Success = success, .Error = error};
    });
    co_await WaitUntil([answer] { return answer->Arrived; });

    Log::Info("GooglePlayGamesService::AuthenticateUser() success: {0}, error: {1}", answer->Success, answer->Error);
    result->Success = answer->Success;
    if (answer->Success)
        result->Error.reset();
    else
        result->Error = ServiceError{.Code = ServiceErrorCodes::NATIVE_AUTH_FAIL, .Reason = answer->Error};
    result->Status = answer->Success ? SignInStatus::NEWLY_SIGNED_IN : SignInStatus::NOT_SIGNED_IN;
    if (answer->Success) {
        Log::Info("GooglePlayGamesService::AuthenticateUser() success");
        playerProfile->Id = GamesService().User().Id;
        playerProfile->DisplayName = GamesService().User().UserName;
        playerProfile->AvatarTexture = {}; // The stand-in's players have no picture.
        m_Status = Status::LOGGED_IN;
    }
    Log::Info("GooglePlayGamesService::AuthenticateUser() exiting");
}

Step<> GooglePlayGamesService::Logout(std::shared_ptr<LogoutServiceOperationResult> result) {
    Log::Info("GooglePlayGamesService::Logout()");
    if (m_Status == Status::LOGGED_IN) {
        m_LoggedInProfile.reset();
        m_Status = Status::INITED;
        result->Success = true;
        result->Error.reset();
    } else {
        Log::Info("GooglePlayGamesService::Login() IsNOTLoggedIn");
        result->Success = false;
        result->Error = ServiceError{.Code = ServiceErrorCodes::NOT_LOGGED_IN};
    }
    co_return;
}

std::string GooglePlayGamesService::ServerAuthCode() const {
    return GamesService().GetServerAuthCode();
}

} // namespace Orvo::Velmora
