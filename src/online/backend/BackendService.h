// The online system's service for the backend. It signs the player in (the platform's games service first, then the
// backend with the platform's server auth code, then the display name and the app-version gate), keeps the backend
// profile whose ids and token every other backend call needs, reads the player's combined info, runs server
// functions, and signs out. It owns the backend modules and watches their errors for expired tokens.
//
// Every operation is a step that waits, frame by frame, for the backend client to call one of its two handlers; the
// handlers share the result record and the flag with the step, never point into it.
#pragma once

#include "online/backend/BackendModule.h"
#include "online/system/PlayerProfile.h"
#include "online/system/ServiceBase.h"
#include "platform/net/BackendClient.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

class AppleGameCenterService;
class GooglePlayGamesService;

class BackendService final : public ServiceBase {
public:
    static constexpr int MIN_DISPLAY_NAME_LENGTH = 3;  ///< Characters.
    static constexpr int MAX_DISPLAY_NAME_LENGTH = 25; ///< Characters.

    struct UserInfoServiceOperationResult : ServiceOperationResult {
        std::vector<BackendItemInstance> UserInventory;
        std::map<std::string, std::int32_t> UserCurrency;
        std::vector<BackendStatistic> UserStatistics;
        std::map<std::string, BackendUserData> UserReadOnlyData;
        std::map<std::string, std::string> TitleData;
    };

    template<class T>
    struct CloudApiServiceOperationResult : ServiceOperationResult {
        int ExecutionTime = 0; ///< Milliseconds, as the backend measured them; -1 when the call failed.
        std::shared_ptr<T> ServiceResponse;
    };

    void OnCreate(std::string cdnBaseUrl) { m_CDNBaseUrl = std::move(cdnBaseUrl); }
    const std::string& CDNBaseUrl() const { return m_CDNBaseUrl; }
    /// None before sign-in.
    std::shared_ptr<Velmora::BackendPlayerProfile> BackendPlayerProfile() const;

    /// Starts the modules. Always succeeds.
    Step<> Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) override;
    Step<> Uninit() override;
    Step<> Login(std::shared_ptr<LoginServiceOperationResult> result) override;
    Step<> Logout(std::shared_ptr<LogoutServiceOperationResult> result) override;

    Step<> UpdateDisplayName(std::string platformNickname, std::shared_ptr<ServiceOperationResult> result);
    Step<> GetUserInfo(std::string userId, std::shared_ptr<UserInfoServiceOperationResult> opResult);
    Step<> CheckRunningOnLatestVersion(std::shared_ptr<ServiceOperationResult> result);
    /// Runs a server function for the player whose title id is `playerId`.
    template<class TInput, class TOutput>
    Step<> CallCloudFunction(std::string playerId, std::string functionName, TInput input,
                             std::shared_ptr<CloudApiServiceOperationResult<TOutput>> opResult);

    bool RequireLoginRefresh() const;
    void OnModuleError(IBackendServiceModule& InModule, const BackendFailure& inError);

    /// The module of exactly that class: a subclass does not match.
    template<class T>
    std::shared_ptr<T> GetModule() const {
        for (const std::shared_ptr<IBackendServiceModule>& module : m_Modules) {
            const IBackendServiceModule* found = module.get();
            if (found && typeid(*found) == typeid(T))
                return std::static_pointer_cast<T>(module);
        }
        return nullptr;
    }

    bool RefreshLogin = false;
    /// Sent with every backend sign-in.
    PlayerInfoRequest LoginInfoRequestParameters{
        .AccountInfo = true, .Profile = true, .TitleData = true, .CharacterInventories = true};

private:
    Step<> LoginWithGooglePlayGames(Ref<GooglePlayGamesService> service,
                                    std::shared_ptr<LoginServiceOperationResult> result);
    Step<> LogoutFromPlatformServices(Ref<GooglePlayGamesService> service,
                                      std::shared_ptr<LogoutServiceOperationResult> result);
    /// Not on the sign-in path of this build, which counts as Android: Apple's identity signature, which our backend
    /// refuses, since nothing here can verify one.
    Step<> LoginWithGameCenter(Ref<AppleGameCenterService> service,
                               std::shared_ptr<LoginServiceOperationResult> result);
    /// Not on the sign-in path of a phone: the device's own id as the account.
    Step<> EditorLogin(std::shared_ptr<LoginServiceOperationResult> result);
    Step<> EditorLogout(std::shared_ptr<LogoutServiceOperationResult> result);

    /// True when the backend's sign-in still holds, which the result then says; `caller` names the login in the log.
    bool AlreadySignedIn(std::string_view caller, LoginServiceOperationResult& result) const;
    /// The success handler of a backend sign-in: it logs the message if any, keeps the profile and ends the wait.
    Done<SignInResult> SignedIn(std::shared_ptr<LoginServiceOperationResult> result, std::shared_ptr<bool> done,
                                std::string message = {});
    void KeepProfile(const SignInResult& signedIn);

    std::string m_CDNBaseUrl;
    std::vector<std::shared_ptr<IBackendServiceModule>> m_Modules;
};

class BackendServiceFactory final : public ServiceFactory<BackendService> {
public:
    /// Also configures the backend client with the title.
    Ref<IService> Create(Ref<SceneObject> root) override;

    std::string CDNBaseURL;
    std::string TitleId; ///< This game on the backend, sent with every sign-in.
};

/// The first `count` characters of a UTF-8 text.
std::string FirstCharacters(std::string_view text, std::size_t count);
std::size_t CharacterCount(std::string_view text);

template<class TInput, class TOutput>
Step<> BackendService::CallCloudFunction(std::string playerId, std::string functionName, TInput input,
                                         std::shared_ptr<CloudApiServiceOperationResult<TOutput>> opResult) {
    if (!BackendPlayerProfile()) {
        opResult->Success = false;
        opResult->ServiceResponse = nullptr;
        opResult->Error =
            ServiceError{.Code = ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR, .Reason = "No User Logged In!"};
        co_return;
    }
    const auto done = std::make_shared<bool>(false);
    const auto fail = [opResult](std::string reason) {
        opResult->Success = false;
        opResult->ServiceResponse = nullptr;
        opResult->Error =
            ServiceError{.Code = ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR, .Reason = std::move(reason)};
    };
    Backend().ExecuteFunction(
        {.Id = playerId, .Type = Backend().EntityType()}, functionName, ToJson(input),
        [opResult, done, fail](const FunctionResult& answer) {
            opResult->ExecutionTime = answer.ExecutionTimeMs;
            *done = true;
            if (answer.ErrorMessage)
                return fail(*answer.ErrorMessage);
            try {
                if (!answer.Result)
                    throw std::runtime_error("The function returned no result");
                auto response = std::make_shared<TOutput>();
                FromJson(*answer.Result, *response);
                opResult->Success = true;
                opResult->Error.reset();
                opResult->ServiceResponse = std::move(response);
            } catch (const std::exception& error) {
                const std::string text =
                    fmt::format("An error occurred deserializing server response. {0} {1} {2}",
                                answer.Result.value_or(""), error.what(), "at BackendService::CallCloudFunction");
                Log::Error("{0}", text);
                fail(text);
            }
        },
        [opResult, done, fail](const BackendFailure& error) {
            fail(error.Report());
            opResult->ExecutionTime = -1;
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

} // namespace Orvo::Velmora
