/*
 * Signs the player in to Game Center in three steps: authentication, player data and signature.
 * Login runs them in that order on one shared result and stops at the first failure, which leaves
 * the status at ERROR. Each step attaches a handler to a signal of m_NativeImpl, sends its request
 * and waits for a flag that the handler sets. Init must run before Login, since it creates
 * m_NativeImpl.
 */
#include "online/signin/AppleGameCenterService.h"

#include "online/system/PlayerProfile.h"
#include "platform/scene/SceneObject.h"

namespace Orvo::Velmora {

REFLECT_ENUM(AppleGameCenterService::Status, IDLE, INITED, LOGGED_IN, ERROR);
REFLECT(AppleGameCenterService, ServiceBase) {
    FIELD(m_NativeImplPrefab);
}
REFLECT(AppleGameCenterServiceFactory, ServiceFactory<AppleGameCenterService>) {}

Step<> AppleGameCenterService::Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) {
    co_await ServiceBase::Init(onlineSystem, result);
    // A repeated Init keeps the native object it has; from IDLE or ERROR a new one is made.
    if (m_Status == Status::INITED || m_Status == Status::LOGGED_IN) {
        result->Success = true;
        result->Error.reset();
        co_return;
    }
    m_NativeImpl =
        SceneObject::Create("AppleGameCenterServiceImpl", Owner())->AddComponent<AppleGameCenterServiceImpl>();
    m_NativeImpl->Init(result);
    m_Status = Status::INITED;
}

Step<> AppleGameCenterService::Uninit() {
    m_Status = Status::IDLE;
    co_return;
}

Step<> AppleGameCenterService::Login(std::shared_ptr<LoginServiceOperationResult> result) {
    Log::Info("AppleGameCenterService::Login()");
    if (m_Status == Status::LOGGED_IN) {
        Log::Info("AppleGameCenterService::Login() IsLoggedIn");
        result->Success = true;
        result->Error.reset();
        result->Status = SignInStatus::ALREADY_SIGNED_IN;
        co_return;
    }
    // A login that then fails to authenticate leaves no profile of an earlier player behind.
    m_LoggedInProfile = nullptr;
    co_await Authenticate(result);
    if (!result->Success)
        co_return;
    // The profile must exist before the fetch, whose handler takes a pointer to it and fills it
    // in.
    m_LoggedInProfile = std::make_shared<PlayerProfile>();
    co_await FetchPlayerData(result);
    if (!result->Success)
        co_return;
    m_Signature = {};
    co_await FetchSignature(result);
    if (!result->Success)
        co_return;
    result->Status = SignInStatus::NEWLY_SIGNED_IN;
    // Reached only when all three steps have succeeded. Login tests for LOGGED_IN alone, so after
    // an ERROR it can be tried again and runs each step anew.
    m_Status = Status::LOGGED_IN;
}

Step<> AppleGameCenterService::Logout(std::shared_ptr<LogoutServiceOperationResult> result) {
    Log::Info("AppleGameCenterService::Logout()");
    // The status goes back to INITED and not to IDLE, so the native object stays in use and a new
    // Login needs no Init. In any other state nothing changes but the result, which reports
    // NOT_LOGGED_IN.
    if (m_Status == Status::LOGGED_IN) {
        m_LoggedInProfile = nullptr;
        m_Status = Status::INITED;
        result->Success = true;
        result->Error.reset();
    } else {
        result->Success = false;
        result->Error = ServiceError{.Code = ServiceErrorCodes::NOT_LOGGED_IN};
    }
    co_return;
}

Step<> AppleGameCenterService::Authenticate(std::shared_ptr<LoginServiceOperationResult> result) {
    // The handler shares ownership of the flag and the result, so it can still write to them if
    // this routine was stopped before the answer. It is attached before the request goes out, as
    // an answer could come within that call.
    const auto answered = std::make_shared<bool>(false);
    m_NativeImpl->PlayerAuthenticationResult.AddOnce(this, [result, answered](bool success, const std::string& error) {
        result->Success = success;
        // A success, too, leaves an error: of code NONE.
        result->Error = success ? ServiceError{.Code = ServiceErrorCodes::NONE}
                                : ServiceError{.Code = ServiceErrorCodes::NATIVE_AUTH_FAIL, .Reason = error};
        if (!success)
            result->Status = SignInStatus::NOT_SIGNED_IN;
        Log::Info("AppleGameCenter::ProcessNativeLogin() success: {0}", success);
        *answered = true;
    });
    m_NativeImpl->AuthenticateLocalPlayer();
    co_await WaitUntil([answered] { return *answered; });
    if (!result->Success)
        m_Status = Status::ERROR;
}

Step<> AppleGameCenterService::FetchPlayerData(std::shared_ptr<LoginServiceOperationResult> result) {
    const auto answered = std::make_shared<bool>(false);
    // The handler holds this pointer rather than reading the member, so a late answer cannot write
    // into the profile of a newer login.
    const std::shared_ptr<PlayerProfile> profile = m_LoggedInProfile;
    m_NativeImpl->PlayerDataLoadResult.AddOnce(
        this, [result, answered, profile](bool success, const std::string& error, const std::vector<Player>* players) {
            // A success with a null or empty player list counts as a failure, and gets a reason of
            // its own when the native side gives none.
            if (success && players && !players->empty()) {
                const Player& player = players->front();
                profile->Id = player.playerId;
                profile->DisplayName = player.displayName;
                profile->AvatarTexture = player.profilePhoto;
                result->Success = true;
                // This also clears the NONE error that a successful Authenticate leaves.
                result->Error.reset();
            } else {
                const std::string reason = error.empty() ? "No Playerdata returned from native side." : error;
                result->Success = false;
                result->Error = ServiceError{.Code = ServiceErrorCodes::PLAYER_DATA_FETCH_FAIL, .Reason = reason};
                result->Status = SignInStatus::NOT_SIGNED_IN;
                Log::Error("FetchPlayerData() OnPLayerDataRequest() Error : {0}", reason);
            }
            Log::Info("AppleGameCenter::FetchPlayerData() success: {0}", result->Success);
            *answered = true;
        });
    // The list is passed by pointer; as a local of this coroutine it lives on through the wait
    // below.
    const std::vector<std::string> ids = {m_NativeImpl->PlayerIdentifier()};
    m_NativeImpl->LoadPlayerData(&ids, true, false);
    co_await WaitUntil([answered] { return *answered; });
    if (!result->Success)
        m_Status = Status::ERROR;
}

Step<> AppleGameCenterService::FetchSignature(std::shared_ptr<LoginServiceOperationResult> result) {
    Log::Info("AppleGameCenterService::GenerateSignature()");
    const auto answered = std::make_shared<bool>(false);
    // This handler also captures the service itself, because the signature goes into a member and
    // not into the result.
    m_NativeImpl->SignatureGenerationResult.AddOnce(
        this, [this, result, answered](bool success, const std::string& error,
                                       const AppleGameCenterServiceImpl::GCSignature* signature) {
            Log::Info("AppleGameCenterService::GenerateSignature() the native side returned success: {0} error: {1}",
                      success, error);
            if (success) {
                result->Success = true;
                result->Error.reset();
                m_Signature.CopyFrom(signature);
            } else {
                result->Success = false;
                result->Error = ServiceError{.Code = ServiceErrorCodes::SIGNATURE_GENERATION_FAILED, .Reason = error};
                result->Status = SignInStatus::NOT_SIGNED_IN;
                m_Signature.Reset();
            }
            *answered = true;
        });
    m_NativeImpl->GenerateSignature();
    co_await WaitUntil([answered] { return *answered; });
    if (!result->Success)
        m_Status = Status::ERROR;
}

} // namespace Orvo::Velmora
