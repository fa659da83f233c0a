#include "online/ads/AdMediationAdapter.h"
#include "online/ads/AdsSystem.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/RewardedVideoPlayer.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/controls/Button.h"
#include "server/LocalServer.h"
#include "server/ads/AdNetworkService.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora::Ads {
namespace {

/// The advert network on a server of the test's own, and an advert system wired to it, with a log of what was heard.
class AdsTest : public RuntimeTest {
public:
    AdsTest() : m_network(m_server, {.VideoSeconds = 1.0}) {
        m_network.SetGrant([this](const Server::AdvertReward& reward) -> std::optional<std::string> {
            const std::lock_guard lock(m_turn);
            Heard.push_back("granted " + reward.Parameter("rewardHash"));
            if (reward.Parameter("itemId") == "refused")
                return "No such reward";
            return std::nullopt;
        });
        m_server.Start();
        Http().Reroute("https://services.vkz.invalid", m_server.Origin());
        Http().Lockstep = true;

        auto& client = Runtime::Use<Platform::Ads::MediationClient>();
        m_listener = std::make_shared<Object>();
        const auto hear = [this](std::string what) {
            return [this, what] {
                const std::lock_guard lock(m_turn);
                Heard.push_back(what);
            };
        };
        client.RewardedVideoAdOpened.Add(m_listener.get(), hear("opened"));
        client.RewardedVideoAdStarted.Add(m_listener.get(), hear("started"));
        client.RewardedVideoAdEnded.Add(m_listener.get(), hear("ended"));
        client.RewardedVideoAdRewarded.Add(m_listener.get(), hear("rewarded"));
        client.RewardedVideoAdShowFailed.Add(m_listener.get(), hear("show failed"));
        client.RewardedVideoAdClosed.Add(m_listener.get(), hear("closed"));
        client.RewardedVideoAdClicked.Add(m_listener.get(), hear("clicked"));

        System = Spawn<AdsSystem>(R"(
            AdsSystem: {adapters: [Mediation]}
            children:
              Mediation: {AdMediationAdapter: {Settings: settings/adverts}}
        )");
        System->AdReady.Add(m_listener.get(), hear("AdReady"));
        System->AdSuccess.Add(m_listener.get(), hear("AdSuccess"));
        System->AdFail.Add(m_listener.get(), hear("AdFail"));
    }

    Ref<Platform::Ads::RewardedVideoPlayer> Player() {
        const Ref<SceneObject> view = Runtime::Use<Platform::Ads::MediationClient>().View();
        return view ? view->GetComponentInChildren<Platform::Ads::RewardedVideoPlayer>(true) : nullptr;
    }
    std::vector<std::string> TakeHeard() {
        const std::lock_guard lock(m_turn);
        return std::exchange(Heard, {});
    }

    Server::LocalServer m_server;
    Server::AdNetworkService m_network;
    std::mutex m_turn;
    std::vector<std::string> Heard;
    std::shared_ptr<Object> m_listener;
    Ref<AdsSystem> System;
};

using Events = std::vector<std::string>;

TEST_F(AdsTest, AWatchedAdvertIsRewardedOnceGrantedAndThenCloses) {
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    EXPECT_EQ(TakeHeard(), Events{"AdReady"});

    const CustomParameters parameters{{"playerId", "P1"}, {"itemId", "kit"}, {"rewardHash", "h1"}};
    System->ShowAd("", &parameters);
    EXPECT_FALSE(System->IsAdReady());
    ASSERT_TRUE(RunUntil([&] { return !Player(); }));
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "ended", "granted h1", "rewarded", "AdSuccess", "closed"}));

    // The next advert pays only for what it is shown with.
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    System->ShowAd("Shop", nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Player(); }));
    EXPECT_EQ(TakeHeard(),
              (Events{"AdReady", "opened", "started", "ended", "granted ", "rewarded", "AdSuccess", "closed"}));
}

TEST_F(AdsTest, AnAdvertClosedEarlyOrRefusedFailsOnce) {
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    TakeHeard();
    const CustomParameters parameters{{"rewardHash", "h2"}};
    System->ShowAd("", &parameters);
    RunFrames(2);
    Player()->AdvertButton->Clicked.Raise();
    Player()->CloseButton->Clicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "clicked", "closed", "AdFail", "AdReady"}));

    const CustomParameters refused{{"itemId", "refused"}, {"rewardHash", "h3"}};
    System->ShowAd("", &refused);
    ASSERT_TRUE(RunUntil([&] { return !Player(); }));
    EXPECT_EQ(TakeInfos("No such reward"), 1);
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "ended", "granted h3", "show failed", "AdFail", "closed"}));
}

TEST_F(AdsTest, NoAdvertReadyFailsAtOnce) {
    EXPECT_FALSE(System->IsAdReady());
    System->ShowAd("", nullptr);
    EXPECT_EQ(TakeHeard(), Events{"AdFail"});
    EXPECT_FALSE(Player());
}

} // namespace
} // namespace Orvo::Velmora::Ads
