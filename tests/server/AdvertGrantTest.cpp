#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/ads/AdNetworkService.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server {
namespace {

using namespace Platform;
using Json = nlohmann::json;

/// The advert network and the backend on one server, wired as the game wires them, with a grant of the test's own.
class AdvertGrantTest : public RuntimeTest {
public:
    AdvertGrantTest() {
        Adverts.SetGrant([this](const AdvertReward& reward) { return Backend.GrantAdvert(reward); });
        Backend.OnAdvertWatched(
            [this](Transaction& tx, const Caller& player, const AdvertReward& reward) -> std::optional<std::string> {
                Backend.Store().Grant(tx, player.Account, "repair_engine_common",
                                      {{"rewardHash", reward.Parameter("rewardHash")}});
                if (reward.Parameter("itemId") == "refused")
                    return "itemId: cannot be earned by an advert";
                return std::nullopt;
            });
        Host.Start();
        Http().Lockstep = true;
        const Json signedIn = Post("/backend/SignInWithCustomId",
                                   {{"TitleId", "7C3E1"}, {"CustomId", "device-1"}, {"CreateAccount", true}});
        PlayerId = signedIn["Result"]["PlayerId"];
        Token = signedIn["Result"]["SessionToken"];
    }

    Json Post(const std::string& path, const Json& body) {
        const std::shared_ptr<HttpCall> call = Http().Send({.Method = HttpMethod::Post,
                                                            .Url = Host.Origin() + path,
                                                            .Headers = {{"Content-Type", "application/json"}},
                                                            .Body = body.dump()});
        RunFrames();
        return Json::parse(call->Response().Body, nullptr, false);
    }
    /// Watches one advert to its end, with these parameters.
    Json Watch(const Json& parameters) {
        const Json advert = Post("/ads/fill", {{"appKey", "vkz-android"}});
        return Post("/ads/complete", {{"appKey", "vkz-android"},
                                      {"adId", advert["Result"]["adId"]},
                                      {"placement", "Shop"},
                                      {"serverParameters", parameters}});
    }
    size_t Kits() {
        Transaction tx(Backend.Db());
        return Backend.Store().Inventory(tx, Backend.Players().Authenticate(tx, Token).Account).size();
    }

    TemporaryFolder State;
    LocalServer Host;
    BackendServer Backend{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"}};
    AdNetworkService Adverts{Host, {}};
    std::string PlayerId;
    std::string Token;
};

TEST_F(AdvertGrantTest, AWatchedAdvertPaysThroughTheBackendOnceAndARefusalKeepsNothing) {
    const size_t before = Kits();
    const Json paid = Watch({{"playerId", PlayerId}, {"itemId", "kit"}, {"rewardHash", "h1"}});
    EXPECT_EQ(paid["Result"]["rewarded"], true) << paid.dump();
    EXPECT_EQ(Kits(), before + 1);

    const Json refused = Watch({{"playerId", PlayerId}, {"itemId", "refused"}});
    EXPECT_EQ(refused["Error"]["Message"], "itemId: cannot be earned by an advert");
    const Json stranger = Watch({{"playerId", "NOBODY"}});
    EXPECT_EQ(stranger["Error"]["Message"], "playerId: no player has this id");
    const Json unfilled = Post("/ads/complete", {{"appKey", "vkz-android"}, {"adId", "made-up"}, {"placement", ""}});
    EXPECT_EQ(unfilled["Error"]["Name"], "UnknownAdvert");
    const Json otherApp = Post("/ads/fill", {{"appKey", "another-game"}});
    EXPECT_EQ(otherApp["Error"]["Name"], "UnknownApp");
    EXPECT_EQ(Kits(), before + 1);
}

} // namespace
} // namespace Orvo::Server
