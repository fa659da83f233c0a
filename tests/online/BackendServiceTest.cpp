/*
 * Runs the online system against a real backend server in the same process, from the platform
 * sign-in through the backend sign-in, display name and version gate to the cloud function
 * "Login". The fixture starts the server while its members are initialised, then spawns the online
 * system and starts it. Requests for the service address are rerouted to the server's current
 * port. Tests steer the outcome through the answers of the cloud functions, the version file in
 * the rules folder and a clock that they set forward. Aspect results wrap the service's error, so
 * most checks look at the inner error through InnerCode.
 */
#include "online/backend/BackendService.h"

#include "online/backend/BackendStoreModule.h"
#include "online/signin/GooglePlayGamesService.h"
#include "online/system/LoginAspect.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/net/GamesServicePlugin.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Orvo::Velmora {

// The numbers are those the cloud function answers carry in "code". 99, used in one test, is not
// among them and makes the login fail.
enum class TestCodes { None = 0, GenericFailure = 30, DeviceIdMismatch = 33 };
REFLECT_ENUM(TestCodes, None, GenericFailure, DeviceIdMismatch);

/// The game's login aspect as the Part describes it, over the base records.
class TestLoginAspect final : public LoginAspect<LoginArguments, LoginResponse, LogoutArguments, LogoutResponse,
                                                 LoginAspectOperationResult, LogoutAspectOperationResult, TestCodes> {
public:
    // Counts the successful logins that reached the aspect's own hook.
    int LoginsCopied = 0;

protected:
    bool IsErrorCode(TestCodes code) override { return code != TestCodes::None; }
    // Maps 33 to its own error and any other code to the generic one, so code 30 and an unlisted
    // code look alike to the caller.
    std::optional<ServiceError> GenerateServiceError(TestCodes code) override {
        return ServiceError{code == TestCodes::DeviceIdMismatch ? ServiceErrorCodes::DEVICE_ID_MISMATCH
                                                                : ServiceErrorCodes::GENERIC_FAILURE};
    }
    std::optional<ServiceError> GenerateDefaultServiceError() override {
        return GenerateServiceError(TestCodes::GenericFailure);
    }
    void InternalOnLoginSuccess(LoginAspectOperationResult&, const LoginResponse&) override { ++LoginsCopied; }
    void InternalOnLogoutSuccess(LogoutAspectOperationResult&, const LogoutResponse&) override {}
};
class TestLoginAspectFactory final : public AspectFactory<TestLoginAspect> {};
// StartOnline names the factory by its class in the spawn text, and the reflection entries are
// what make such names known.
REFLECT(TestLoginAspect, AspectBase) {}
REFLECT(TestLoginAspectFactory, AspectFactory<TestLoginAspect>) {}

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class BackendServiceTest : public RuntimeTest {
public:
    // The member initialisers have run by now, so the server is already up when the online system
    // starts.
    BackendServiceTest() {
        StartOnline();
        TakeInfos("");
        Service = Online->GetService<BackendService>();
    }

    /// Spawns the online system with the backend's service and the test's login aspect, and starts it.
    void StartOnline() {
        // Replaces Online and Aspect but leaves Service as it was; the constructor sets that one.
        Online = Spawn<VKZ::VKZOnlineSystem>(R"(
            VKZOnlineSystem:
              m_ServiceFactories:
                - {class: GooglePlayGamesServiceFactory, m_Platform: ANDROID}
                - {class: BackendServiceFactory, m_Platform: ALL, CDNBaseURL: "https://services.vkz.invalid/cdn", TitleId: 7C3E1}
              m_AspectFactories: [{class: TestLoginAspectFactory}]
        )");
        // Init is run to its end before the aspect is asked for.
        RunStep(Online->Init());
        Aspect = Online->GetAspect<TestLoginAspect>();
    }

    /// On another port each time, as a server that starts anew; its database is kept.
    void StartServer() {
        // The backend is built on *Host, so the host comes first, and a server that is still
        // running has to be stopped before this is called. The host starts once the backend has
        // been built on it, and the reroute follows because the origin depends on the port of this
        // start.
        Host.emplace();
        Server.emplace(*Host, Server::BackendSettings{.StateFolder = State.Path(),
                                                      .DataFolder = Rules.Path(),
                                                      .Now = [this] { return Now.load(); }});
        Host->Start();
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host->Origin());
        AnswerLoginWith({{"code", 0}, {"success", true}, {"message", ""}});
    }
    /// The host stops answering first, so that no request in flight meets a backend that is gone.
    void StopServer() {
        // Harmless when nothing runs, so the destructor can call it after a test already has. The
        // backend goes before the host that it was built on.
        if (Host)
            Host->Stop();
        Server.reset();
        Host.reset();
    }

    // Hands back the result whether or not the login succeeded, and makes a new one per call, so
    // earlier results stay as they were. The step and the caller share ownership of it.
    std::shared_ptr<LoginAspectOperationResult> Login() {
        auto result = std::make_shared<LoginAspectOperationResult>();
        RunStep(Aspect->Login({}, result));
        return result;
    }
    std::shared_ptr<LogoutAspectOperationResult> Logout() {
        auto result = std::make_shared<LogoutAspectOperationResult>();
        RunStep(Aspect->Logout({}, result));
        return result;
    }
    void SetRemoteVersion(std::string_view text) {
        // A failed ASSERT in a helper leaves just the helper; the test goes on and fails at its
        // later checks too.
        ASSERT_TRUE(Files::Replace(Rules.Path() / "cdn/Android/VKZCurrentVersion.txt", AsBytes(text)));
    }
    void AnswerLoginWith(Json answer) {
        // Registering a name again replaces the earlier function, so a test can change the answer
        // between two logins. The answer is captured by value because the function outlives this
        // call.
        Server->Functions().Register("Login", [answer](Server::FunctionCall&) { return answer; });
    }
    // Gives NONE both for a result without an error and for an error without an inner one, so NONE
    // alone does not prove success.
    static ServiceErrorCodes InnerCode(const AspectOperationResult& result) {
        return result.Error && result.Error->InnerError ? result.Error->InnerError->Code : ServiceErrorCodes::NONE;
    }

    // Has to happen here: left to the members, the backend would be destroyed before the host,
    // which could still be answering requests. It also ends the server while its folders and its
    // clock exist.
    ~BackendServiceTest() override { StopServer(); }

    // Holds the server's database, which is how an account survives StopServer followed by
    // StartServer.
    TemporaryFolder State;
    TemporaryFolder Rules;
    /// The server reads its rules as it starts, from a copy that a test may change.
    bool Copied = [this] {
        // Members are initialised in the order of their declaration, so the copy is finished
        // before Started brings up the server that reads it.
        std::filesystem::copy(BuildFolder() / "content/server", Rules.Path(), std::filesystem::copy_options::recursive);
        return true;
    }();
    // Atomic because the server may read it on another thread while a test sets it. It stands
    // still unless a test moves it.
    std::atomic<std::chrono::system_clock::time_point> Now = std::chrono::system_clock::now();
    std::optional<Server::LocalServer> Host;
    std::optional<Server::BackendServer> Server;
    // Has to stay below Host, Server and Now. If it stood higher, StartServer would use members
    // that are not initialised yet.
    bool Started = [this] {
        StartServer();
        return true;
    }();
    Ref<VKZ::VKZOnlineSystem> Online;
    Ref<BackendService> Service;
    Ref<TestLoginAspect> Aspect;
};

TEST_F(BackendServiceTest, ALoginSignsInThroughThePlatformAndTheBackendAndRunsTheLoginFunction) {
    const auto result = Login();
    ASSERT_TRUE(result->Success) << result->ToString();
    const std::shared_ptr<BackendPlayerProfile> profile = Aspect->GetLoggedInProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(result->PlayerProfile, profile);
    EXPECT_EQ(Aspect->LoginsCopied, 1);
    // A set drops duplicates, so a size of 3 proves that the three ids differ.
    const std::set<std::string> ids = {profile->Id, profile->TitleId, profile->EntityId};
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.contains(""));
    EXPECT_EQ(profile->EntityType, "title_player_account");
    EXPECT_EQ(profile->DisplayName, GamesService().User().UserName);
    EXPECT_TRUE(Backend().IsLoggedIn());

    // Signed in, and nothing expired: the backend sign-in is skipped, the name and the version checked again.
    const std::string token = profile->EntityToken;
    EXPECT_TRUE(Login()->Success);
    EXPECT_EQ(TakeInfos("Skipping Login refresh not required."), 1);
    // Two, one for each login: the second one skipped the backend sign-in but still sent the name.
    EXPECT_EQ(TakeInfos("BackendService::UpdateDisplayName() completed"), 2);
    // An unchanged token shows that the backend was not asked for a new sign-in.
    EXPECT_EQ(Aspect->GetLoggedInProfile()->EntityToken, token);
}

TEST_F(BackendServiceTest, AnExpiredTokenMakesTheNextLoginSignInToTheBackendAgain) {
    ASSERT_TRUE(Login()->Success);
    const std::string token = Aspect->GetLoggedInProfile()->EntityToken;
    // Moves the server's clock past the life of the token without waiting. Load and store are two
    // separate steps, which is fine as long as the test thread is the one writer.
    Now = Now.load() + 25h;

    const auto info = std::make_shared<BackendService::UserInfoServiceOperationResult>();
    RunStep(Service->GetUserInfo(Aspect->GetLoggedInProfile()->Id, info));
    EXPECT_FALSE(info->Success);
    EXPECT_EQ(info->Error->Code, ServiceErrorCodes::PLAYER_DATA_FETCH_FAIL);
    // 1336 is the code of an expired token. The reason may quote the code but not the token
    // itself, as the next check makes sure.
    EXPECT_THAT(info->Error->Reason, testing::HasSubstr("1336"));
    EXPECT_THAT(info->Error->Reason, testing::Not(testing::HasSubstr(token)));
    // The failed request itself ends the sign-in and asks for a refresh, so the next login does
    // not skip the backend.
    EXPECT_FALSE(Backend().IsLoggedIn());
    EXPECT_TRUE(Service->RequireLoginRefresh());

    ASSERT_TRUE(Login()->Success);
    EXPECT_NE(Aspect->GetLoggedInProfile()->EntityToken, token);
}

TEST_F(BackendServiceTest, AServerThatRestartsMidSessionTakesTheNextLogin) {
    ASSERT_TRUE(Login()->Success);
    StopServer();
    const auto offline = Login();
    // The client still counts as signed in, so the backend sign-in is skipped and the update of
    // the display name is the first request to meet the dead server.
    EXPECT_EQ(InnerCode(*offline), ServiceErrorCodes::UPDATE_USER_INFO_FAILED);
    EXPECT_THAT(offline->Error->InnerError->Reason, testing::HasSubstr("Network"));

    StartServer();
    ASSERT_TRUE(Login()->Success);
    const auto info = std::make_shared<BackendService::UserInfoServiceOperationResult>();
    // The database outlived the restart, so the player's id is still good on the new server.
    RunStep(Service->GetUserInfo(Aspect->GetLoggedInProfile()->Id, info));
    EXPECT_TRUE(info->Success);
}

TEST_F(BackendServiceTest, OnlyAModuleErrorOfAnExpiredTokenRequiresAFreshLogin) {
    ASSERT_TRUE(Login()->Success);
    // Derives from the module base to raise errors on demand, without a request to the server.
    class Probe final : public BackendBaseModule {
    public:
        void Fail(int code, ServiceOperationResult& result) {
            GenerateError(BackendFailure{.Code = code, .Name = "Test", .Message = "refused"},
                          ServiceErrorCodes::STORE_PURCHASE_FAILED_GENERIC, result);
        }
    } probe;
    probe.RegisterErrorListener({&*Service, &BackendService::OnModuleError});
    ServiceOperationResult result;
    probe.Fail(1059, result);
    EXPECT_FALSE(result.Success);
    // The reason is put together as name, code in brackets, message.
    EXPECT_EQ(result.Error->Reason, "Test (1059): refused");
    EXPECT_FALSE(Service->RequireLoginRefresh());
    // The same listener sees both errors; 1059 leaves the login as it is, while 1336 marks it for
    // a refresh.
    probe.Fail(1336, result);
    EXPECT_TRUE(Service->RequireLoginRefresh());

    // Cleared by hand, so that a mark set by the next failure would show. With the listener
    // removed, the same code changes nothing.
    Service->RefreshLogin = false;
    probe.UnregisterErrorListener({&*Service, &BackendService::OnModuleError});
    probe.Fail(1336, result);
    EXPECT_FALSE(Service->RefreshLogin);
    EXPECT_TRUE(Service->GetModule<BackendStoreModule>());
    // The lookup wants the concrete module type; asking for the base finds nothing.
    EXPECT_FALSE(Service->GetModule<BackendBaseModule>());
}

TEST_F(BackendServiceTest, TheVersionGateComparesNumbersPartByPart) {
    // The cases below are chosen around this number and lose their meaning with another one.
    ASSERT_EQ(Application::Version(), "1.0.0");
    struct Case {
        std::string Remote;
        ServiceErrorCodes Code;
    };
    for (const Case& check : std::vector<Case>{{"1.0.0\n", ServiceErrorCodes::NONE},
                                               {"1.0", ServiceErrorCodes::NONE},
                                               {"0.10.0", ServiceErrorCodes::NONE},
                                               {"1.0.0.0", ServiceErrorCodes::OUTDATED_APP_VERSION},
                                               {"1.0.1", ServiceErrorCodes::OUTDATED_APP_VERSION},
                                               {"1.10", ServiceErrorCodes::OUTDATED_APP_VERSION},
                                               {"one", ServiceErrorCodes::REMOTE_APP_VERSION_FETCH_FAILED},
                                               {"1", ServiceErrorCodes::REMOTE_APP_VERSION_FETCH_FAILED}}) {
        SetRemoteVersion(check.Remote);
        const auto result = Login();
        EXPECT_EQ(InnerCode(*result), check.Code) << check.Remote;
        EXPECT_EQ(result->Success, check.Code == ServiceErrorCodes::NONE) << check.Remote;
    }
    TakeWarnings("cannot read a version number");

    // A missing file blocks the login just as an unreadable one does, with a reason that tells the
    // player's side to retry.
    std::filesystem::remove(Rules.Path() / "cdn/Android/VKZCurrentVersion.txt");
    const auto missing = Login();
    EXPECT_EQ(InnerCode(*missing), ServiceErrorCodes::REMOTE_APP_VERSION_FETCH_FAILED);
    EXPECT_EQ(missing->Error->InnerError->Reason, "Error while fetching remote app version. Should retry");
    // The gate failed after the backend sign-in, which stays.
    EXPECT_TRUE(Aspect->GetLoggedInProfile());
}

TEST_F(BackendServiceTest, TheLoginFunctionsAnswerDecidesAsTheSuccessFlagAndTheCodeSay) {
    struct Case {
        Json Answer;
        bool Success;
        ServiceErrorCodes Code;
    };
    for (const Case& check :
         std::vector<Case>{{{{"code", 30}, {"success", true}}, true, ServiceErrorCodes::NONE},
                           {{{"code", 0}, {"success", false}}, true, ServiceErrorCodes::NONE},
                           {{{"code", 33}, {"success", false}}, false, ServiceErrorCodes::DEVICE_ID_MISMATCH},
                           {{{"code", 30}, {"success", false}}, false, ServiceErrorCodes::GENERIC_FAILURE},
                           {{{"CODE", 33}, {"Success", false}}, false, ServiceErrorCodes::DEVICE_ID_MISMATCH},
                           {{{"code", 99}, {"success", true}}, false, ServiceErrorCodes::GENERIC_FAILURE},
                           {Json(7), false, ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR}}) {
        AnswerLoginWith(check.Answer);
        const auto result = Login();
        EXPECT_EQ(result->Success, check.Success) << check.Answer.dump();
        EXPECT_EQ(InnerCode(*result), check.Code) << check.Answer.dump();
    }
    // One, since just the bare 7 could not be deserialised; the refusals were readable answers.
    EXPECT_EQ(TakeErrors("An error occurred deserializing server response. 7"), 1);

    // An error thrown by the function reaches the client as an execution error with the thrown
    // text as its reason.
    Server->Functions().Register("Login", [](Server::FunctionCall&) -> Json { throw Server::FunctionError("Closed"); });
    const auto refused = Login();
    EXPECT_EQ(InnerCode(*refused), ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR);
    EXPECT_EQ(refused->Error->InnerError->Reason, "Closed");
}

TEST_F(BackendServiceTest, ACloudFunctionTellsItsTimeAndFailsWithoutSignInOrConnection) {
    using Result = BackendService::CloudApiServiceOperationResult<LoginResponse>;
    const auto early = std::make_shared<Result>();
    RunStep(Service->CallCloudFunction<LoginArguments, LoginResponse>("x", "Login", {}, early));
    EXPECT_FALSE(early->Success);
    EXPECT_EQ(early->Error->Reason, "No User Logged In!");
    // ExecutionTime tells the cases apart: 0 for a call turned away before sign-in, zero or more
    // for an answered one, and -1 when no connection was made.
    EXPECT_EQ(early->ExecutionTime, 0);

    ASSERT_TRUE(Login()->Success);
    const std::string titleId = Aspect->GetLoggedInProfile()->TitleId;
    const auto answered = std::make_shared<Result>();
    RunStep(Service->CallCloudFunction<LoginArguments, LoginResponse>(titleId, "Login", {}, answered));
    EXPECT_TRUE(answered->Success);
    EXPECT_GE(answered->ExecutionTime, 0);

    const auto foreign = std::make_shared<Result>();
    // Signed in, but called with the player's Id where the TitleId belongs; the two differ, so the
    // call is refused.
    RunStep(Service->CallCloudFunction<LoginArguments, LoginResponse>(Aspect->GetLoggedInProfile()->Id, "Login", {},
                                                                      foreign));
    EXPECT_THAT(foreign->Error->Reason, testing::HasSubstr("NotYourId"));

    // This address has no reroute, so the call finds no host at all.
    Backend().Origin = "https://nowhere.invalid";
    const auto offline = std::make_shared<Result>();
    RunStep(Service->CallCloudFunction<LoginArguments, LoginResponse>(titleId, "Login", {}, offline));
    EXPECT_EQ(offline->Error->Code, ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR);
    EXPECT_EQ(offline->ExecutionTime, -1);
}

TEST_F(BackendServiceTest, ASilentServerEndsTheCallInItsFailureHandler) {
    // The answer takes 1.5 s against a timeout of 0.3 s, so the client gives up first.
    Host->Routes().Post("/backend/Slow", [](const auto&, auto&) { std::this_thread::sleep_for(1500ms); });
    Backend().TimeoutSeconds = 0.3f;
    int failures = 0;
    Backend().Start(
        "Slow", "{}", false, [](const std::string&) { FAIL(); },
        [&](const BackendFailure& failure) {
            ++failures;
            EXPECT_TRUE(failure.NotJudged);
        });
    // Start returns before the outcome is known; the handler is called later, while frames run.
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(RunUntil([&] { return failures > 0; }, 5.0));
    // A few more frames give a second report the chance to show up, as the failure must be told
    // once.
    RunFrames(3);
    EXPECT_EQ(failures, 1);
}

TEST_F(BackendServiceTest, LogoutTellsTheServerFirstAndKeepsTheSignInWhenRefused) {
    // Logging out goes through a cloud function, so without a sign-in it fails with that call's
    // own reason.
    const auto early = Logout();
    EXPECT_EQ(InnerCode(*early), ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR);
    EXPECT_EQ(early->Error->InnerError->Reason, "No User Logged In!");

    ASSERT_TRUE(Login()->Success);
    Server->Functions().Register("Logout",
                                 [](Server::FunctionCall&) -> Json { return {{"code", 30}, {"success", false}}; });
    // The server refused, so the profile must still be there; dropping it first would leave the
    // player signed out on one side only.
    EXPECT_EQ(InnerCode(*Logout()), ServiceErrorCodes::GENERIC_FAILURE);
    EXPECT_TRUE(Aspect->GetLoggedInProfile());

    Server->Functions().Register("Logout",
                                 [](Server::FunctionCall&) -> Json { return {{"code", 0}, {"success", true}}; });
    EXPECT_TRUE(Logout()->Success);
    EXPECT_FALSE(Aspect->GetLoggedInProfile());
    EXPECT_FALSE(Backend().IsLoggedIn());
    // The platform was signed out of the service only: the next login asks it again.
    ASSERT_TRUE(Login()->Success);
    // One from the first login and one from the login after the logout.
    EXPECT_EQ(TakeInfos("AuthenticateUser() success: true"), 2);
}

TEST_F(BackendServiceTest, TheDisplayNameIsThePlatformNameOrItsIdCutToTwentyFiveCharacters) {
    struct Case {
        std::string PlatformName;
        std::string Sent;
    };
    const std::string id = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The id has 36 characters and is cut after the "o", the 25th. "Jo" and the empty name are too
    // short, so the id is sent in their place, while the three characters of "Åsa" are enough.
    // Thirty k's are cut to 25.
    for (const Case& check : std::vector<Case>{{"Jo", id.substr(0, 25)},
                                               {"", id.substr(0, 25)},
                                               {"Åsa", "Åsa"},
                                               {std::string(30, 'k'), std::string(25, 'k')}}) {
        // The server keeps running through the restart, so only the client's side is set up again:
        // lockstep, the reroute and then the online system.
        Restart();
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host->Origin());
        const Json identity = {{"PlayerId", id}, {"Secret", std::string(64, 'a')}, {"DisplayName", check.PlatformName}};
        // The identity has to be in place before the login, which takes the player's id and name
        // from it.
        ASSERT_TRUE(
            Files::Replace(Application::PersistentDataFolder() / "games/identity.json", AsBytes(identity.dump())));
        StartOnline();
        const auto result = Login();
        ASSERT_TRUE(result->Success) << result->ToString();
        EXPECT_EQ(result->PlayerProfile->DisplayName, check.Sent);
    }
}

TEST_F(BackendServiceTest, UserInfoNeedsASignInAndReadsTheNewAccountsStart) {
    const auto early = std::make_shared<BackendService::UserInfoServiceOperationResult>();
    RunStep(Service->GetUserInfo("x", early));
    EXPECT_FALSE(early->Success);
    // Turned away for lack of a sign-in, whatever id is passed.
    EXPECT_EQ(early->Error->Reason, "No loggedin user");

    ASSERT_TRUE(Login()->Success);
    const auto info = std::make_shared<BackendService::UserInfoServiceOperationResult>();
    RunStep(Service->GetUserInfo(Aspect->GetLoggedInProfile()->Id, info));
    ASSERT_TRUE(info->Success) << info->ToString();
    // A new account already has an entry for both currencies; the amounts are left open here.
    EXPECT_TRUE(info->UserCurrency.contains("SC"));
    EXPECT_TRUE(info->UserCurrency.contains("HC"));
}

TEST_F(BackendServiceTest, ThePlatformSignInAnswersOnceAndFailsWithThePlatformsText) {
    // Called directly, without the aspect, so the errors appear on the results themselves rather
    // than as inner errors.
    const Ref<GooglePlayGamesService> platform = Online->GetService<GooglePlayGamesService>();
    const auto notIn = std::make_shared<LogoutServiceOperationResult>();
    RunStep(platform->Logout(notIn));
    EXPECT_EQ(notIn->Error->Code, ServiceErrorCodes::NOT_LOGGED_IN);

    GamesService().Origin = "https://nowhere.invalid";
    const auto refused = std::make_shared<LoginServiceOperationResult>();
    RunStep(platform->Login(refused));
    EXPECT_EQ(refused->Error->Code, ServiceErrorCodes::NATIVE_AUTH_FAIL);
    EXPECT_EQ(refused->Error->Reason, "The host does not exist");
    // A failed sign-in returns the service to INITED, which lets the next attempt go through once
    // the origin is back.
    EXPECT_EQ(platform->CurrentStatus(), GooglePlayGamesService::Status::INITED);

    GamesService().Origin = "https://services.vkz.invalid";
    const auto first = std::make_shared<LoginServiceOperationResult>();
    RunStep(platform->Login(first));
    EXPECT_EQ(first->Status, SignInStatus::NEWLY_SIGNED_IN);
    const auto second = std::make_shared<LoginServiceOperationResult>();
    RunStep(platform->Login(second));
    EXPECT_EQ(second->Status, SignInStatus::ALREADY_SIGNED_IN);
    // Reading the code hands it out and empties it, so a caller has to keep what it got; the
    // second read finds nothing.
    EXPECT_FALSE(platform->ServerAuthCode().empty());
    EXPECT_TRUE(platform->ServerAuthCode().empty()); // The next one is on its way.
}

} // namespace
} // namespace Orvo::Velmora
