/*
 * Exercises the sign-in service on a platform where it cannot work, and the bridge component that
 * turns native answers into events. The fixture runs Init once, keeps a copy of its result and
 * takes the expected error from the log, then finds the bridge among the children of the service's
 * owner. One test goes through the service calls and their status, while the others feed the
 * bridge JSON text or swap the native plugin and collect what the listeners receive.
 */
#include "online/signin/AppleGameCenterService.h"
#include "platform/device/Bytes.h"
#include "platform/graphics/Texture.h"
#include "platform/net/GameCenterPlugin.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {
namespace {

/// A plugin that only says whether the player is signed in.
class SignedInPlugin final : public Platform::GameCenterNative {
public:
    explicit SignedInPlugin(bool signedIn) : m_signedIn(signedIn) {}
    bool gkp_isPlayerAuthenticated() override { return m_signedIn; }

private:
    bool m_signedIn;
};

class AppleGameCenterTest : public RuntimeTest {
protected:
    AppleGameCenterTest() {
        Service = SceneObject::Create("AppleGameCenterService")->AddComponent<AppleGameCenterService>();
        const auto result = std::make_shared<ServiceOperationResult>();
        RunStep(Service->Init(nullptr, result));
        // A copy, so the outcome of this first Init stays available to the tests.
        InitResult = *result;
        EXPECT_EQ(TakeErrors("AppleGameCenterService Inited on wrong platform."), 1);
        // Looked up after Init has run; the child count in the first test shows that a second Init
        // adds no further child.
        Bridge = Service->Owner().GetComponentInChildren<AppleGameCenterServiceImpl>(true);
    }

    Ref<AppleGameCenterService> Service;
    ServiceOperationResult InitResult;
    Ref<AppleGameCenterServiceImpl> Bridge;
};

TEST_F(AppleGameCenterTest, ThisBuildReportsTheWrongPlatformAndNeverSignsIn) {
    EXPECT_FALSE(InitResult.Success);
    EXPECT_EQ(InitResult.Error->Code, ServiceErrorCodes::INVALID_PLATFORM);
    // The status is INITED although Init reported a failure. That is why the second Init succeeds
    // and why Login gets as far as its own error, which then moves the status to ERROR.
    EXPECT_EQ(Service->CurrentStatus(), AppleGameCenterService::Status::INITED);
    const auto again = std::make_shared<ServiceOperationResult>();
    RunStep(Service->Init(nullptr, again));
    EXPECT_TRUE(again->Success);
    EXPECT_EQ(Service->Owner().ChildCount(), 1);

    const auto login = std::make_shared<LoginServiceOperationResult>();
    RunStep(Service->Login(login));
    EXPECT_FALSE(login->Success);
    EXPECT_EQ(login->Error->Code, ServiceErrorCodes::NATIVE_AUTH_FAIL);
    EXPECT_EQ(login->Error->Reason, "Invalid platform");
    EXPECT_EQ(login->Status, SignInStatus::NOT_SIGNED_IN);
    EXPECT_EQ(Service->CurrentStatus(), AppleGameCenterService::Status::ERROR);

    const auto logout = std::make_shared<LogoutServiceOperationResult>();
    RunStep(Service->Logout(logout));
    // A failed login leaves nobody signed in, so logging out is refused as well.
    EXPECT_EQ(logout->Error->Code, ServiceErrorCodes::NOT_LOGGED_IN);
    EXPECT_THROW(Service->PlayerIdentifier(), Platform::NotImplemented);
}

TEST_F(AppleGameCenterTest, TheNativeAnswersAreReadAndABadPictureIsLeftOut) {
    std::vector<std::pair<bool, std::string>> authentications;
    // The listener writes to a local list by reference, so the answers have to arrive while the
    // test body runs.
    Bridge->PlayerAuthenticationResult.Add(
        Bridge.Get(), [&](bool success, const std::string& error) { authentications.emplace_back(success, error); });
    Bridge->OnAuthentication(R"({"success": true, "error": ""})");
    // An error text outweighs the success flag: this answer is reported as a failure with the text
    // "cancelled". Text that is not JSON is reported as a failure too, so a listener hears of it.
    Bridge->OnAuthentication(R"({"success": true, "error": "cancelled"})");
    Bridge->OnAuthentication("not json");
    ASSERT_EQ(authentications.size(), 3u);
    EXPECT_TRUE(authentications[0].first);
    EXPECT_EQ(authentications[1], std::pair(false, std::string("cancelled")));
    EXPECT_FALSE(authentications[2].first);

    std::vector<Player> players;
    Bridge->PlayerDataLoadResult.Add(Bridge.Get(), [&](bool, const std::string&, const std::vector<Player>* loaded) {
        // The list pointer may be null, which leaves players empty.
        players = loaded ? *loaded : std::vector<Player>();
    });
    // 2 x 2 texels of 4 bytes make 16 bytes, which fits the first player alone. 3 x 3 would need
    // 36 bytes, a width of -2 is no size, and "@@@@" is not Base64. The format text uses {0}
    // several times for this one string.
    const std::string texels = Base64::Encode(Bytes(2 * 2 * 4, 0xff));
    Bridge->OnLoadPlayersData(fmt::format(
        R"({{"success": true, "players": [
              {{"playerId": "G:1", "displayName": "Ada", "profilePhotoBase64": "{0}", "profilePhotoWidth": 2, "profilePhotoHeight": 2}},
              {{"playerId": "G:2", "profilePhotoBase64": "{0}", "profilePhotoWidth": 3, "profilePhotoHeight": 3}},
              {{"playerId": "G:3", "profilePhotoBase64": "{0}", "profilePhotoWidth": -2, "profilePhotoHeight": 2}},
              {{"playerId": "G:4", "profilePhotoBase64": "@@@@", "profilePhotoWidth": 1, "profilePhotoHeight": 1}},
              {{"playerId": "G:5"}}]}})",
        texels));
    ASSERT_EQ(players.size(), 5u);
    EXPECT_EQ(players[0].displayName, "Ada");
    ASSERT_TRUE(players[0].profilePhoto);
    EXPECT_EQ(players[0].profilePhoto->Size(), Vec2i(2, 2));
    // A bad picture costs the player just the picture; the entry itself stays in the list.
    for (size_t i = 1; i < players.size(); ++i)
        EXPECT_FALSE(players[i].profilePhoto) << players[i].playerId;
    // Four players lack a picture but three warnings are expected: G:5 sent none, which is no
    // error.
    EXPECT_EQ(TakeWarnings("The picture of player"), 3);
}

TEST_F(AppleGameCenterTest, TheSignatureIsOnlyForAnAuthenticatedPlayerOnIOS) {
    std::vector<std::string> failures;
    Bridge->SignatureGenerationResult.Add(
        Bridge.Get(), [&](bool, const std::string& error, const AppleGameCenterServiceImpl::GCSignature* signature) {
            // A failure comes with a null signature, so a listener has to look before it reads.
            EXPECT_FALSE(signature);
            failures.push_back(error);
        });
    // Before a native plugin is set the call throws and the listener hears nothing, so failures
    // holds two entries at the end, not three.
    EXPECT_THROW(Bridge->GenerateSignature(), Platform::NotImplemented);
    Runtime::Use<Platform::GameCenterPlugin>().Native = std::make_unique<SignedInPlugin>(false);
    Bridge->GenerateSignature();
    // The plugin owns its Native, so this assignment destroys the signed-out one.
    Runtime::Use<Platform::GameCenterPlugin>().Native = std::make_unique<SignedInPlugin>(true);
    Bridge->GenerateSignature();
    EXPECT_EQ(failures, (std::vector<std::string>{"local player not authenticated",
                                                  "GameCenter authentication is only available for iOS"}));
}

} // namespace
} // namespace Orvo::Velmora
