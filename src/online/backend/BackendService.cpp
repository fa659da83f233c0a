/*
 * Implements the sign-in chain of the backend service and the calls that depend on it. Login hands
 * one result record through platform login, backend sign-in, display-name update and version
 * check, and stops at the first step that leaves Success false. The stored profile is the shared
 * state: GetUserInfo and the storage module take its presence as proof of a signed-in player.
 * RefreshLogin is the second piece of state: an expired token reported by a module sets it, and
 * the next login then goes to the backend again instead of taking the shortcut in AlreadySignedIn.
 * The factory must supply the CDN address before a version check can run.
 */
#include "online/backend/BackendService.h"

#include "online/backend/BackendLeaderboardsModule.h"
#include "online/backend/BackendStorageModule.h"
#include "online/backend/BackendStoreModule.h"
#include "online/backend/VersionCheckerCall.h"
#include "online/signin/AppleGameCenterService.h"
#include "online/signin/GooglePlayGamesService.h"
#include "online/system/OnlineSystem.h"
#include "platform/device/Application.h"

namespace Orvo::Velmora {
namespace {

using Online::ServiceCalls::VersionCheckerCall;

// Appended directly to the CDN address, so the slash between the two comes from here and the
// configured address should not end in one.
constexpr const char* VersionFile = "/Android/VKZCurrentVersion.txt";

// UTF-8 writes a character beyond ASCII as a lead byte followed by bytes of the form 10xxxxxx, and
// the mask keeps those top two bits. For the two bytes C3 A9, C3 gives C0 and starts a character,
// while A9 gives 80 and continues it.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Two to four numbers; a missing part counts as lower than any present one, so 1.2 is older than 1.2.0.
std::optional<std::array<std::int64_t, 4>> ReadVersion(std::string_view text) {
    // Blanks go from both ends first, because a text file often ends in a newline and the digit
    // test below would reject it.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // With -1 in the unused places, "1.2" becomes {1, 2, -1, -1} and "1.2.0" becomes {1, 2, 0,
    // -1}, so plain array comparison gives the order promised above.
    std::array<std::int64_t, 4> parts{-1, -1, -1, -1};
    std::size_t count = 0;
    for (std::size_t start = 0; count < parts.size();) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view digits = text.substr(start, dot - start);
        // An empty part rejects the whole text, which covers an empty input, "1..2" and a trailing
        // dot as in "1.2.". The limit of nine digits keeps std::stoll from ever overflowing, and
        // the digit test keeps out signs and inner blanks.
        if (digits.empty() || digits.size() > 9 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        parts[count++] = std::stoll(std::string(digits));
        // No dot after this part means the text is used up. A single number such as "7" is still
        // refused here, since at least two parts are required.
        if (dot == text.size())
            return count >= 2 ? std::optional(parts) : std::nullopt;
        start = dot + 1;
    }
    // Reached when four parts were read and a dot still follows, as in "1.2.3.4.5".
    return std::nullopt;
}

} // namespace

REFLECT(BackendService, ServiceBase) {}
// Create reads both of these fields, so they need their values before it runs.
REFLECT(BackendServiceFactory, ServiceFactory<BackendService>) {
    FIELD(CDNBaseURL);
    FIELD(TitleId);
}

// Counts the bytes that start a character, so a two-byte letter adds one and not two. The length
// limits on display names are in characters, which is why size() would not do.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return !IsContinuation(c); }));
}

// Walks the bytes and stops at the lead byte of the character after the last wanted one, so a
// multi-byte character is never cut in half. With "héy" and a count of 2, the h and the é raise
// seen to 2, the y at byte 3 ends the loop, and the three bytes of "hé" are returned. A shorter
// text comes back whole.
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (!IsContinuation(text[end]) && seen++ == count)
            break;
    }
    return std::string(text.substr(0, end));
}

Ref<IService> BackendServiceFactory::Create(Ref<SceneObject> root) {
    const Ref<IService> service = ServiceFactory<BackendService>::Create(root);
    // The base factory returns only the interface, so the cast reaches the concrete class; a
    // reference cast throws std::bad_cast on a mismatch instead of giving null. The CDN address
    // handed over here is what CheckRunningOnLatestVersion builds its address from.
    dynamic_cast<BackendService&>(*service).OnCreate(CDNBaseURL);
    Backend().TitleId = TitleId;
    return service;
}

// The profile is stored through its base type. The cast gives null both when nothing is stored and
// when the stored profile is of another class, and callers read null as not signed in.
std::shared_ptr<Velmora::BackendPlayerProfile> BackendService::BackendPlayerProfile() const {
    return std::dynamic_pointer_cast<Velmora::BackendPlayerProfile>(m_LoggedInProfile);
}

namespace {

/// The platform's own sign-in, through which the backend's sign-in and sign-out go; fails `result` when there is none.
template<class Service>
bool HasPlatform(const Ref<Service>& service, ServiceOperationResult& result, ServiceErrorCodes code) {
    if (service)
        return true;
    result.Success = false;
    result.Error = ServiceError{.Code = code, .Reason = "The online system has no platform sign-in service"};
    return false;
}

} // namespace

Step<> BackendService::Init(Ref<OnlineSystem> onlineSystem, std::shared_ptr<ServiceOperationResult> result) {
    co_await ServiceBase::Init(onlineSystem, result);
    m_Modules = {std::make_shared<BackendLeaderboardsModule>(), std::make_shared<BackendStoreModule>(),
                 std::make_shared<BackendStorageModule>()};
    // The loop runs over a copy of the list because it suspends at each co_await. The copy keeps
    // its iterators valid and the modules alive even if m_Modules changes in the meantime.
    for (const std::shared_ptr<IBackendServiceModule>& module : std::vector(m_Modules)) {
        co_await module->Initialize(this);
        module->RegisterErrorListener({this, &BackendService::OnModuleError});
    }
    result->Success = true;
    result->Error.reset();
}

Step<> BackendService::Uninit() {
    // Copied for the same reason as in Init. Each listener is removed with the same object and
    // method pair it was registered with, before its module shuts down, so the service is not
    // called by a module that is being taken down.
    for (const std::shared_ptr<IBackendServiceModule>& module : std::vector(m_Modules)) {
        module->UnregisterErrorListener({this, &BackendService::OnModuleError});
        co_await module->Uninitialize();
    }
    m_Modules.clear();
}

// Only records that the token has expired and starts no login itself. The flag makes
// RequireLoginRefresh answer true, so the next login signs in to the backend again; errors with
// other codes leave it alone.
void BackendService::OnModuleError(IBackendServiceModule&, const BackendFailure& inError) {
    if (BackendCodes::IsExpiredToken(inError.Code))
        RefreshLogin = true;
}

// Any one of three reasons is enough: no backend profile is kept, a module reported an expired
// token, or the client itself no longer counts as logged in.
bool BackendService::RequireLoginRefresh() const {
    return !BackendPlayerProfile() || RefreshLogin || !Backend().IsLoggedIn();
}

// Success has to be tested after every step, because the steps share the record and the next one
// would overwrite a failure. A failed name update or version check does not drop the profile, so a
// retry can take the AlreadySignedIn shortcut and then repeats just those two steps on the backend
// side.
Step<> BackendService::Login(std::shared_ptr<LoginServiceOperationResult> result) {
    const Ref<GooglePlayGamesService> platform = m_OnlineSystem->GetService<GooglePlayGamesService>();
    co_await LoginWithGooglePlayGames(platform, result);
    if (!result->Success)
        co_return;

    std::string name;
    if (!platform) {
        name = FirstCharacters(Application::DeviceId(), MAX_DISPLAY_NAME_LENGTH);
    } else {
        const std::shared_ptr<PlayerProfile>& profile = platform->LoggedInProfile();
        const std::string displayName = profile ? profile->DisplayName : "";
        // A name under three characters is replaced by the platform's player id, and either text
        // is cut to 25 characters. "Al" therefore gives the id, "Ana" is kept as it is, and a name
        // of 30 characters loses its last five.
        if (CharacterCount(displayName) < MIN_DISPLAY_NAME_LENGTH)
            name = FirstCharacters(profile ? profile->Id : "", MAX_DISPLAY_NAME_LENGTH);
        else
            name = FirstCharacters(displayName, MAX_DISPLAY_NAME_LENGTH);
    }
    co_await UpdateDisplayName(name, result);
    if (!result->Success)
        co_return;
    co_await CheckRunningOnLatestVersion(result);
    // Cleared last, after the version check has passed. If an earlier step fails, a pending
    // refresh request survives and the next attempt signs in to the backend again.
    if (result->Success)
        RefreshLogin = false;
}

// Called after the platform login in the platform paths, so the platform is asked every time and
// only the backend request is saved. On true the result is complete and the caller must return at
// once; on false it is untouched.
bool BackendService::AlreadySignedIn(std::string_view caller, LoginServiceOperationResult& result) const {
    if (RequireLoginRefresh())
        return false;
    Log::Info("BackendService::{}(), Skipping Login refresh not required.", caller);
    result.Success = true;
    result.Status = SignInStatus::ALREADY_SIGNED_IN;
    result.Error.reset();
    return true;
}

Done<SignInResult> BackendService::SignedIn(std::shared_ptr<LoginServiceOperationResult> result,
                                            std::shared_ptr<bool> done, std::string message) {
    // The flag is set last, once the profile is kept and the result filled, because the waiting
    // step hands the result to its caller as soon as it sees the flag. The service pointer is
    // tested before use, and without it the wait still ends.
    return [self = Ref<BackendService>(this), result, done, message](const SignInResult& signedIn) {
        if (!message.empty())
            Log::Info("{}", message);
        if (self)
            self->KeepProfile(signedIn);
        result->Success = true;
        result->Error.reset();
        *done = true;
    };
}

// Builds a new profile and swaps it in whole, so code still holding the previous pointer keeps an
// unchanged record.
void BackendService::KeepProfile(const SignInResult& signedIn) {
    auto profile = std::make_shared<Velmora::BackendPlayerProfile>();
    profile->Id = signedIn.PlayerId;
    // Account info is optional in the answer; without it TitleId and DisplayName keep their
    // defaults. TitleId here is the player's id within the title, not the id of the game that the
    // factory gives the client.
    if (signedIn.Info && signedIn.Info->AccountInfo) {
        profile->TitleId = signedIn.Info->AccountInfo->TitlePlayerAccountId;
        profile->DisplayName = signedIn.Info->AccountInfo->Username.value_or("");
    }
    // The storage module names this id and type in its file calls, so they must belong to the same
    // sign-in as the token.
    profile->EntityId = signedIn.Entity.Id;
    profile->EntityType = signedIn.Entity.Type;
    profile->EntityToken = signedIn.EntityToken;
    m_LoggedInProfile = std::move(profile);
}

Step<> BackendService::LoginWithGooglePlayGames(Ref<GooglePlayGamesService> service,
                                                std::shared_ptr<LoginServiceOperationResult> result) {
    Log::Info("BackendService::LoginWithGooglePlayGames()");
    if (!HasPlatform(service, *result, ServiceErrorCodes::NATIVE_AUTH_FAIL))
        co_return;
    co_await service->Login(result);
    if (!result->Success)
        co_return;

    // Taken from the platform login that has just succeeded, and moved into the backend request
    // below, its only use.
    std::string serverAuthCode = service->ServerAuthCode();
    if (AlreadySignedIn("LoginWithGooglePlayGames", *result))
        co_return;

    const auto done = std::make_shared<bool>(false);
    Backend().SignInWithServerAuthCode(std::move(serverAuthCode), true, LoginInfoRequestParameters,
                                       SignedIn(result, done, "BackendService::LoginWithGooglePlayGames() success!"),
                                       [result, done](const BackendFailure& error) {
                                           Log::Info("BackendService::LoginWithGooglePlayGames() error!");
                                           result->Success = false;
                                           result->Error = ServiceError{.Code = ServiceErrorCodes::ACCOUNT_LINK_FAILED,
                                                                        .Reason = error.Report()};
                                           *done = true;
                                       });
    // Nothing but the flag ends this wait, so every path through both handlers has to set it. The
    // same holds for the other waits in this class.
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendService::UpdateDisplayName(std::string platformNickname, std::shared_ptr<ServiceOperationResult> result) {
    Log::Info("BackendService::UpdatePlayerNickname()");
    const auto done = std::make_shared<bool>(false);
    const Ref<BackendService> self = this;
    Backend().UpdateDisplayName(
        std::move(platformNickname),
        [self, result, done](const std::string& stored) {
            result->Error.reset();
            result->Success = true;
            // The request may outlast the sign-in: a logout in the meantime resets the profile,
            // hence the test. The name kept is the one the backend answers with, which may differ
            // from the one sent.
            if (self && self->m_LoggedInProfile)
                self->m_LoggedInProfile->DisplayName = stored;
            *done = true;
        },
        [result, done](const BackendFailure& error) {
            result->Success = false;
            result->Error = ServiceError{.Code = ServiceErrorCodes::UPDATE_USER_INFO_FAILED, .Reason = error.Report()};
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
    Log::Info("BackendService::UpdateDisplayName() completed");
}

Step<> BackendService::Logout(std::shared_ptr<LogoutServiceOperationResult> result) {
    co_await LogoutFromPlatformServices(m_OnlineSystem->GetService<GooglePlayGamesService>(), result);
}

Step<> BackendService::LogoutFromPlatformServices(Ref<GooglePlayGamesService> service,
                                                  std::shared_ptr<LogoutServiceOperationResult> result) {
    Log::Info("BackendService::LogoutWithGooglePlayGames()");
    if (!HasPlatform(service, *result, ServiceErrorCodes::NOT_LOGGED_IN))
        co_return;
    co_await service->Logout(result);
    // Credentials and profile go only after the platform has signed out. If that fails, both stay,
    // and the player still counts as signed in to the backend.
    if (result->Success) {
        Backend().ForgetAllCredentials();
        m_LoggedInProfile.reset();
    }
}

Step<> BackendService::LoginWithGameCenter(Ref<AppleGameCenterService> service,
                                           std::shared_ptr<LoginServiceOperationResult> result) {
    if (!HasPlatform(service, *result, ServiceErrorCodes::NATIVE_AUTH_FAIL))
        co_return;
    co_await service->Login(result);
    if (!result->Success)
        co_return;
    if (AlreadySignedIn("LoginWithGameCenter", *result))
        co_return;

    // Key address, salt, signature and timestamp belong to one signing, so they have to be sent
    // together with the player id they were made for.
    const AppleGameCenterServiceImpl::GCSignature& signature = service->Signature();
    const auto done = std::make_shared<bool>(false);
    Backend().SignInWithIdentitySignature(
        service->PlayerIdentifier(), signature.PublicKeyUrl, signature.salt, signature.signature, signature.timestamp,
        true, LoginInfoRequestParameters, SignedIn(result, done, "BackendService::LoginWithGameCenter() success"),
        [result, done](const BackendFailure& error) {
            Log::Info("BackendService::LoginWithGameCenter() Error: {0}", error.Report());
            result->Success = false;
            result->Error = ServiceError{.Code = ServiceErrorCodes::LOGIN_FAILED, .Reason = error.Report()};
            *done = true;
        });
    Log::Info("BackendService::LoginWithGameCenter() Starting");
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendService::EditorLogin(std::shared_ptr<LoginServiceOperationResult> result) {
    if (AlreadySignedIn("EditorLogin", *result))
        co_return;
    const auto done = std::make_shared<bool>(false);
    // No platform service takes part, so the device id alone names the account. The success
    // handler gets no message and therefore logs nothing.
    Backend().SignInWithCustomId(Application::DeviceId(), true, LoginInfoRequestParameters, SignedIn(result, done),
                                 [result, done](const BackendFailure& error) {
                                     result->Success = false;
                                     result->Error = ServiceError{.Code = ServiceErrorCodes::NATIVE_AUTH_FAIL,
                                                                  .Reason = error.Report()};
                                     *done = true;
                                 });
    co_await WaitUntil([done] { return *done; });
}

// Drops the credentials and the profile together, as the platform logout does, so that
// RequireLoginRefresh asks for a new sign-in.
Step<> BackendService::EditorLogout(std::shared_ptr<LogoutServiceOperationResult> result) {
    Backend().ForgetAllCredentials();
    m_LoggedInProfile.reset();
    result->Success = true;
    result->Error.reset();
    // Nothing here waits; this statement is what makes the function a coroutine, which lets it
    // return a Step without building one by hand.
    co_return;
}

Step<> BackendService::GetUserInfo(std::string userId, std::shared_ptr<UserInfoServiceOperationResult> opResult) {
    if (!BackendPlayerProfile()) {
        opResult->Error = ServiceError{.Code = ServiceErrorCodes::PLAYER_DATA_FETCH_FAIL, .Reason = "No loggedin user"};
        opResult->Success = false;
        co_return;
    }
    const auto done = std::make_shared<bool>(false);
    // The five parts requested are the five copied in the handler below. A new part has to be
    // added in both places, or its field stays empty.
    Backend().GetPlayerInfo(
        std::move(userId),
        {.TitleData = true, .Inventory = true, .Currencies = true, .Statistics = true, .ReadOnlyData = true},
        [opResult, done](const PlayerInfo& info) {
            opResult->Success = true;
            opResult->Error.reset();
            opResult->UserCurrency = info.Currencies;
            opResult->UserInventory = info.Inventory;
            opResult->UserStatistics = info.Statistics;
            opResult->UserReadOnlyData = info.ReadOnlyData;
            opResult->TitleData = info.TitleData;
            *done = true;
        },
        [opResult, done](const BackendFailure& error) {
            // Only the outcome is written on failure. The inventory, currency and other fields
            // keep what the record held before, so callers must look at Success first.
            opResult->Success = false;
            opResult->Error = ServiceError{.Code = ServiceErrorCodes::PLAYER_DATA_FETCH_FAIL, .Reason = error.Report()};
            *done = true;
        });
    co_await WaitUntil([done] { return *done; });
}

Step<> BackendService::CheckRunningOnLatestVersion(std::shared_ptr<ServiceOperationResult> result) {
    Log::Info("BackendService::CheckRunningOnLatestVersion()");
    // This frame holds the call object until the wait is over. The listener captures only the
    // result and the flag, so the call does not end up owning itself.
    const auto call = std::make_shared<VersionCheckerCall>(m_CDNBaseUrl + VersionFile);
    const auto done = std::make_shared<bool>(false);
    call->OnServiceResponse.Add(call.get(), [result, done](const VersionCheckerCall::ServiceCallResult& answer) {
        const auto fetchFailed = [&] {
            result->Success = false;
            result->Error = ServiceError{.Code = ServiceErrorCodes::REMOTE_APP_VERSION_FETCH_FAILED,
                                         .Reason = "Error while fetching remote app version. Should retry"};
        };
        *done = true;
        // A failed request is reported with the same code as an unreadable version, so for the
        // caller both mean trying again, unlike an outdated version.
        if (answer.Error)
            return fetchFailed();
        const std::string& local = Application::Version();
        Log::Info("BackendService::CheckRunningOnLatestVersion() LocalVersion {0} RemoteVersion {1}", local,
                  answer.ServerResponse);
        const auto localVersion = ReadVersion(local);
        const auto remoteVersion = ReadVersion(answer.ServerResponse);
        // A text that is no version cannot be compared: the sign-in reports it as a fetch to retry.
        if (!localVersion || !remoteVersion) {
            Log::Warning("BackendService::CheckRunningOnLatestVersion() cannot read a version number");
            return fetchFailed();
        }
        // Arrays compare part by part from the left, as numbers. Local 1.9.3 against remote 1.10
        // is decided at the second part, 9 below 10, and counts as outdated, where comparing the
        // texts would say the opposite. An equal or newer local version passes.
        if (*localVersion < *remoteVersion) {
            result->Success = false;
            result->Error = ServiceError{.Code = ServiceErrorCodes::OUTDATED_APP_VERSION,
                                         .Reason = "Running on an outdated version. Should upgrade"};
        } else {
            result->Success = true;
            result->Error.reset();
        }
    });
    // Sent only after the listener is in place, so an answer cannot arrive unheard.
    call->CallWS();
    co_await WaitUntil([done] { return *done; });
    Log::Info("BackendService::CheckRunningOnLatestVersion() completed");
}

} // namespace Orvo::Velmora
