/*
 * Buys an item with the game's own purchase code while a local server plays both the store and the
 * backend, then asks the server what was really granted. The fixture starts the server, sends the
 * game's web requests to it, puts one item in the item table and signs a player in. A test then
 * builds a purchase system with Purchases, buys through Buy, and compares HardCurrency and
 * Unfinished, which read the server's database and not what the game believes.
 */
#include "career/store/DBOnlineStoreItemsTable.h"
#include "career/store/StoreAspect.h"
#include "db/VKZGameDBSystem.h"
#include "online/backend/BackendService.h"
#include "online/iap/IAPSystem.h"
#include "online/iap/VKZIAPAdapter.h"
#include "platform/device/Application.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/net/BackendClient.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "server/store/StoreService.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

/// The game's purchase system, online system and store aspect, against the store's and the backend's stand-ins.
class StorePurchaseTest : public RuntimeTest {
public:
    // The order matters: Host.Origin() is read after Host.Start(), and the reroute is in place
    // before the online system starts, because its settings name the rerouted address.
    StorePurchaseTest() {
        Host.Start();
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host.Origin());
        Spawn<GameDBSystem>("base: systems/database");
        const auto item = MakeAsset<DBOnlineStoreItem>();
        item->Id = ObjectId("hc_20");
        item->RemoteId = "hc_20";
        item->RMPrice = 199;
        GameDBSystem::Instance()->OnlineStoreItemsTable()->Items.push_back(item);

        const Ref<VKZOnlineSystem> online = Spawn<VKZOnlineSystem>(R"(
            VKZOnlineSystem:
              m_ServiceFactories:
                - {class: BackendServiceFactory, m_Platform: ALL, CDNBaseURL: "https://services.vkz.invalid/cdn", TitleId: 7C3E1}
              m_AspectFactories: [{class: StoreAspectFactory}]
        )");
        RunStep(online->Init());
        SignIn();
        TakeInfos("");
    }

    // Fills Account, by which HardCurrency finds the player. The custom id is constant, so signing
    // in again after the credentials are forgotten leads back to the same player, and balances
    // from before and after can be compared.
    void SignIn() {
        bool done = false;
        Backend().TitleId = "7C3E1";
        Backend().SignInWithCustomId(
            "device-1", true, {}, [&](const SignInResult& signedIn) { Account = signedIn.PlayerId, done = true; },
            [&](const BackendFailure& failure) { ADD_FAILURE() << failure.Report(); });
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }
    Ref<IAP::IAPSystem> Purchases() {
        const Ref<IAP::IAPSystem> system = Spawn<IAP::IAPSystem>(R"(
            IAPSystem: {Adapters: [Store]}
            children:
              Store: {GooglePlayIAPAdapter: {TargetPlatform: Android}}
        )");
        const auto result = std::make_shared<IAP::IAPAdapterOperationResult>();
        RunStep(system->Init(result));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile
        // in a function that returns one.
        EXPECT_TRUE(result->Success) << result->ToString();
        return system;
    }
    std::shared_ptr<IAP::IAPAdapterOperationResult> Buy(IAP::IAPSystem& system) {
        const auto result = std::make_shared<IAP::IAPAdapterOperationResult>();
        RunStep(system.CurrentPlatformAdapter()->PerformPurchase(ObjectId("hc_20"), result));
        return result;
    }
    std::int64_t HardCurrency() {
        Server::Transaction tx(Server.Db());
        return Server.Store().Balance(tx, Server.Players().FindByPlayerId(tx, Account)->Account, "HC");
    }
    size_t Unfinished() {
        Server::Transaction tx(Server.Db());
        return Server.Stores().Ledger().Unfinished(tx, Server::StoreKind::GooglePlay, Application::DeviceId()).size();
    }

    // Members are built in this order and destroyed in reverse. Server takes the folder's path and
    // Host in its constructor, so both must come before it and outlast it.
    TemporaryFolder State;
    Server::LocalServer Host;
    Server::BackendServer Server{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"}};
    std::string Account;
};

TEST_F(StorePurchaseTest, APaidPurchaseIsGrantedByTheBackendAndThenFinishedInTheStore) {
    const Ref<IAP::IAPSystem> system = Purchases();
    // The item's RMPrice of 199 counts hundredths, which gives 1.99 in the shown price.
    EXPECT_EQ(GameDBSystem::Instance()->OnlineStoreItemsTable()->GetItemById(ObjectId("hc_20"))->LocalizedPrice,
              "€1.99");
    const std::int64_t before = HardCurrency();

    const auto result = Buy(*system);
    EXPECT_TRUE(result->Success) << result->ToString();
    EXPECT_EQ(HardCurrency(), before + 20);
    EXPECT_EQ(Unfinished(), 0u);
    EXPECT_EQ(TakeInfos("Validation successful!"), 1);
}

TEST_F(StorePurchaseTest, APurchaseThatTheBackendNeverJudgedStaysInTheStoreAndIsGrantedLater) {
    const std::int64_t before = HardCurrency();
    // Without credentials the purchase still happens in the store but gets no verdict from the
    // backend, so it must stay unfinished there and grant nothing.
    Backend().ForgetAllCredentials();
    const Ref<IAP::IAPSystem> first = Purchases();
    const auto result = Buy(*first);
    EXPECT_EQ(result->Error->Error, "IAP purchase failed");
    EXPECT_EQ(TakeWarnings("was not judged, and stays pending"), 1);
    EXPECT_EQ(Unfinished(), 1u);
    EXPECT_EQ(HardCurrency(), before);
    // The first system is gone before the next sign-in, so the later grant can come only from the
    // start of the second.
    first->Owner().Destroy();
    RunFrames();

    // Signed in again, the next start of purchasing is handed the purchase once more.
    SignIn();
    const Ref<IAP::IAPSystem> second = Purchases();
    ASSERT_TRUE(RunUntil([&] { return Unfinished() == 0; }));
    EXPECT_EQ(HardCurrency(), before + 20);
    EXPECT_EQ(second->CurrentPlatformAdapter().As<VKZIAPAdapter>()->CurrentStatus, VKZIAPAdapter::PurchaseStatus::IDLE);
    // The recovered purchase must not stand in the way of buying the same item again.
    EXPECT_TRUE(Buy(*second)->Success);
}

} // namespace
} // namespace Orvo::VKZ
