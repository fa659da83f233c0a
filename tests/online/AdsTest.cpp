/*
 * Plays rewarded adverts from end to end against a local advert network and compares the exact
 * order of what was heard. The client's events, the advert system's events and the server's grants
 * all go into one list, Heard, guarded by m_turn. A test waits until an advert is ready, shows it,
 * runs frames until the expected event arrives, and then takes the list, which empties it for the
 * next round.
 */
#include "online/ads/AdMediationAdapter.h"
#include "online/ads/AdsSystem.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/RewardedVideoPlayer.h"
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Time.h"
#include "platform/ui/controls/Button.h"
#include "server/LocalServer.h"
#include "server/ads/AdNetworkService.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora::Ads {
namespace {

/// The frames' real time, for the network's clock: the test runs it faster than the wall's.
class FrameClock final : public Service {
public:
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Input)
            Seconds.store(Time::PreciseRealNow());
    }
    // Turns the stored seconds into a steady_clock time, the form in which the network asks for
    // its clock.
    std::chrono::steady_clock::time_point Now() const {
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(Seconds.load())));
    }

    // Atomic because the frame loop writes it while the server may read it from another thread.
    std::atomic<double> Seconds{0.0};
};

/// The advert network on a server of the test's own, and an advert system wired to it, with a log of what was heard.
class AdsTest : public RuntimeTest {
public:
    // The lambda looks m_clock up only when it is called, so it can be handed over here although
    // the pointer is set in the body below.
    AdsTest() : m_network(m_server, {.VideoSeconds = 1.0, .Now = [this] { return m_clock->Now(); }}) {
        m_clock = &Runtime::Use<FrameClock>();
        m_network.SetGrant([this](const Server::AdvertReward& reward) -> std::optional<std::string> {
            const std::lock_guard lock(m_turn);
            Heard.push_back("granted " + reward.Parameter("rewardHash"));
            // The grant is noted before this check, so a refused reward still shows up as
            // "granted" in Heard. A returned text refuses the reward, and nullopt grants it.
            if (reward.Parameter("itemId") == "refused")
                return "No such reward";
            return std::nullopt;
        });
        // The network pays the player of the backend whose token the calls carry.
        m_network.SetPlayers([](const std::string& token) -> std::optional<std::string> {
            return token == "T1" ? std::optional<std::string>("P1") : std::nullopt;
        });
        // Started only once the clock, the grant and the player lookup are set, because requests
        // may use them from then on.
        m_server.Start();
        Http().Reroute("https://services.vkz.invalid", m_server.Origin());
        Backend().KeepSignIn("T1", {.Id = "E1", .Type = "title_player_account"});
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

    // Gives null while no advert is on screen, which the tests use to tell that nothing was
    // opened.
    Ref<Platform::Ads::RewardedVideoPlayer> Player() {
        const Ref<SceneObject> view = Runtime::Use<Platform::Ads::MediationClient>().View();
        return view ? view->GetComponentInChildren<Platform::Ads::RewardedVideoPlayer>(true) : nullptr;
    }
    bool RunUntilHeard(const std::string& what) {
        return RunUntil([&] {
            const std::lock_guard lock(m_turn);
            return std::ranges::find(Heard, what) != Heard.end();
        });
    }
    std::vector<std::string> TakeHeard() {
        const std::lock_guard lock(m_turn);
        return std::exchange(Heard, {});
    }

    FrameClock* m_clock = nullptr; ///< Set before the server starts.
    // Has to be declared before m_network, which is constructed from it.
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

    const CustomParameters parameters{{"playerId", "P1"}, {"itemId", "kit"}, {"rewardHash", std::string(32, '1')}};
    System->ShowAd("", &parameters);
    // Showing an advert uses it up at once; the next one has to load before IsAdReady is true
    // again.
    EXPECT_FALSE(System->IsAdReady());
    ASSERT_TRUE(RunUntilHeard("closed"));
    // The grant falls between "ended" and "rewarded": the game hears of a reward only after the
    // server has agreed to it.
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "ended", "granted " + std::string(32, '1'), "rewarded",
                                   "AdSuccess", "closed"}));

    // The network starts an advert only for the player's own reward.
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    // Without parameters no player is named, so the show fails before anything opens, and neither
    // "opened" nor "closed" is heard.
    System->ShowAd("Shop", nullptr);
    ASSERT_TRUE(RunUntilHeard("AdFail"));
    EXPECT_EQ(TakeHeard(), (Events{"AdReady", "show failed", "AdFail"}));
    EXPECT_FALSE(Player());
}

TEST_F(AdsTest, AnAdvertClosedEarlyOrRefusedFailsOnce) {
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    TakeHeard();
    const CustomParameters parameters{{"playerId", "P1"}, {"rewardHash", std::string(32, '2')}};
    System->ShowAd("", &parameters);
    ASSERT_TRUE(RunUntil([&] { return Player() != nullptr; }));
    RunFrames(2);
    // A click on the advert is reported but does not close it; the close button does that. As the
    // video has not ended, no grant is asked for and AdFail comes once.
    Player()->AdvertButton->Clicked.Raise();
    Player()->CloseButton->Clicked.Raise();
    ASSERT_TRUE(RunUntil([&] { return System->IsAdReady(); }));
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "clicked", "closed", "AdFail", "AdReady"}));

    const CustomParameters refused{{"playerId", "P1"}, {"itemId", "refused"}, {"rewardHash", std::string(32, '3')}};
    System->ShowAd("", &refused);
    ASSERT_TRUE(RunUntilHeard("closed"));
    EXPECT_EQ(TakeInfos("No such reward"), 1);
    // The video runs to its end, but the refusal turns the reward into "show failed" and a single
    // AdFail.
    EXPECT_EQ(TakeHeard(), (Events{"opened", "started", "ended", "granted " + std::string(32, '3'), "show failed",
                                   "AdFail", "closed"}));
}

TEST_F(AdsTest, NoAdvertReadyFailsAtOnce) {
    // No frame has been run by the test yet, so no advert has had time to load. The failure must
    // be heard within the ShowAd call itself, as nothing waits for it.
    EXPECT_FALSE(System->IsAdReady());
    System->ShowAd("", nullptr);
    EXPECT_EQ(TakeHeard(), Events{"AdFail"});
    EXPECT_FALSE(Player());
}

} // namespace
} // namespace Orvo::Velmora::Ads
