// The garage's and the store's backend calls, through the game's own online system, against a real backend.
#include "career/garage/GarageAspect.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "career/store/StoreAspect.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "online/system/LoginAspect.h"
#include "online/system/PlayerProfile.h"
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace Orvo::VKZ {

// None has the value zero, so a value-initialised code means that no error happened.
enum class ShopTestCodes { None = 0, GenericFailure = 30, DeviceIdMismatch = 33 };
REFLECT_ENUM(ShopTestCodes, None, GenericFailure, DeviceIdMismatch);

struct ShopTestLoginArguments : LoginArguments {
    // LogIn passes default arguments, so each login here is made from this device. The download
    // purchase below names the same id.
    std::string DeviceId = "phone";
};
REFLECT(ShopTestLoginArguments, LoginArguments) {
    FIELD(DeviceId);
}

/// Signs in and runs "Login", as the game's own login aspect does, without installing its answer.
class ShopTestLoginAspect final
    : public LoginAspect<ShopTestLoginArguments, LoginResponse, LogoutArguments, LogoutResponse,
                         LoginAspectOperationResult, LogoutAspectOperationResult, ShopTestCodes> {
protected:
    bool IsErrorCode(ShopTestCodes code) override { return code != ShopTestCodes::None; }
    // The code is ignored: each failure becomes GENERIC_FAILURE. That is why the default error
    // below can pass an empty code and still get a proper error.
    std::optional<ServiceError> GenerateServiceError(ShopTestCodes) override {
        return ServiceError{.Code = ServiceErrorCodes::GENERIC_FAILURE};
    }
    std::optional<ServiceError> GenerateDefaultServiceError() override { return GenerateServiceError({}); }
    // The answer isn't stored anywhere by the aspect. LogIn reads the player's profile from the
    // operation result instead.
    void InternalOnLoginSuccess(LoginAspectOperationResult&, const LoginResponse&) override {}
    void InternalOnLogoutSuccess(LogoutAspectOperationResult&, const LogoutResponse&) override {}
};

// The fixture's description names this factory as text, so a new name here has to be put there as
// well.
class ShopTestLoginAspectFactory final : public AspectFactory<ShopTestLoginAspect> {};
REFLECT(ShopTestLoginAspect, AspectBase) {}
REFLECT(ShopTestLoginAspectFactory, AspectFactory<ShopTestLoginAspect>) {}

namespace {

// Connects the game's online system to a backend server in the same process. Tests call an aspect
// with a shared result object, let RunStep carry the operation through, and then read the result.
// Where it matters they also ask the server's database through Inventory, which doesn't depend on
// what the client believes.
class ShopAspectsTest : public RuntimeTest {
public:
    ShopAspectsTest() {
        // The members are complete before this body runs, so Backend has already been given Host
        // when the server starts to answer.
        Host.Start();
        Http().Lockstep = true;
        // The description below uses a host in the reserved .invalid domain, which never resolves.
        // Rerouting it comes before the online system is spawned, so its requests reach the local
        // server, and one that escaped the reroute would fail instead of leaving the machine.
        Http().Reroute("https://services.vkz.invalid", Host.Origin());
        Online = Spawn<VKZOnlineSystem>(R"(
            VKZOnlineSystem:
              m_ServiceFactories:
                - {class: GooglePlayGamesServiceFactory, m_Platform: ANDROID}
                - {class: BackendServiceFactory, m_Platform: ALL, CDNBaseURL: "https://services.vkz.invalid/cdn", TitleId: 7C3E1}
              m_AspectFactories: [{class: ShopTestLoginAspectFactory}, {class: GarageAspectFactory}, {class: StoreAspectFactory}]
        )");
        RunStep(Online->Init());
        TakeInfos("");
    }

    /// The logged-in player's title id.
    std::string LogIn() {
        const auto result = std::make_shared<LoginAspectOperationResult>();
        RunStep(Online->GetAspect<ShopTestLoginAspect>()->Login({}, result));
        // An ASSERT can't be used in a function that returns a value, so execution goes on after a
        // failed login. The two lines below therefore have to cope with a missing profile, and
        // fall back to empty strings.
        EXPECT_TRUE(result->Success) << result->ToString();
        TakeInfos("");
        // Two ids come out of a login: the player id is kept for Inventory, and the title id is
        // returned for the aspect calls that take it.
        PlayerId = result->PlayerProfile ? result->PlayerProfile->Id : std::string();
        return result->PlayerProfile ? result->PlayerProfile->TitleId : std::string();
    }
    /// The server's own view of the player's inventory, by catalog id.
    std::vector<std::string> Inventory(std::string_view catalogId = {}) {
        // The transaction only reads and is never committed. The filter compares catalog ids, but
        // the list holds instance ids, which UseInventoryItem expects. An empty filter takes each
        // item.
        Server::Transaction tx(Backend.Db());
        std::vector<std::string> ids;
        const std::optional<Server::Caller> player = Backend.Players().FindByPlayerId(tx, PlayerId);
        // An unknown player gives an empty list, just like a player who owns nothing. A test that
        // expects an item to disappear should first see it there, as the kit test does.
        if (!player)
            return ids;
        for (const Server::ItemInstance& item : Backend.Store().Inventory(tx, player->Account))
            if (catalogId.empty() || item.CatalogId == catalogId)
                ids.push_back(item.InstanceId);
        return ids;
    }

    // The server stops answering before what its routes use goes.
    ~ShopAspectsTest() override { Host.Stop(); }

    // The order of these members matters: Backend is built from the folder's path and from Host,
    // so both are declared before it and outlive it.
    TemporaryFolder State;
    Server::LocalServer Host;
    // What the server writes goes to the temporary folder, while its catalogs come from the
    // build's content.
    Server::BackendServer Backend{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"}};
    Ref<VKZOnlineSystem> Online;
    std::string PlayerId;
};

TEST_F(ShopAspectsTest, KitsAreAppliedThroughTheBackendAndARefusalCarriesItsMessage) {
    GarageAspect& garage = *Online->GetAspect<GarageAspect>();
    const auto offline = std::make_shared<AspectOperationResult>();
    // Nobody has logged in yet, so the call itself fails. Such a failure carries an InnerError
    // with a service code, unlike the refusals further down.
    RunStep(garage.UseInventoryItem("", {}, offline));
    EXPECT_FALSE(offline->Success);
    ASSERT_TRUE(offline->Error && offline->Error->InnerError);
    EXPECT_EQ(offline->Error->InnerError->Code, ServiceErrorCodes::BACKEND_FUNCTION_EXECUTION_ERROR);

    const std::string me = LogIn();
    const std::vector<std::string> kits = Inventory("repair_tires_common");
    ASSERT_EQ(kits.size(), 1u);
    const auto twice = std::make_shared<AspectOperationResult>();
    // The same instance is listed twice. The server refuses the whole request with a message, and
    // the inventory afterwards is the same as before, so not even the first use was applied.
    RunStep(garage.UseInventoryItem(me, {.ItemIds = {kits[0], kits[0]}}, twice));
    EXPECT_FALSE(twice->Success);
    ASSERT_TRUE(twice->Error);
    EXPECT_THAT(twice->Error->Error, testing::HasSubstr("twice"));
    EXPECT_FALSE(twice->Error->InnerError);
    EXPECT_EQ(Inventory("repair_tires_common"), kits);

    const auto used = std::make_shared<AspectOperationResult>();
    // Listed once, the same kit is accepted and leaves the server's inventory.
    RunStep(garage.UseInventoryItem(me, {.ItemIds = kits}, used));
    EXPECT_TRUE(used->Success) << used->ToString();
    EXPECT_TRUE(Inventory("repair_tires_common").empty());

    const auto cheat = std::make_shared<AspectOperationResult>();
    RunStep(garage.CheatRepairBike(me, cheat));
    EXPECT_FALSE(cheat->Success) << "the shipped server has the developer aids off";
}

TEST_F(ShopAspectsTest, TheStoresFunctionsSucceedAsTheServerSaysAndAnOpenedBundleKeepsItsTransaction) {
    StoreAspect& store = *Online->GetAspect<StoreAspect>();
    const std::string me = LogIn();
    // Runs one operation to its end with a plain result. The bundle's opening further down doesn't
    // use it, because it needs the derived result type that carries the transaction id.
    const auto run = [&](auto operation) {
        const auto result = std::make_shared<AspectOperationResult>();
        RunStep(operation(result));
        return result;
    };

    const auto offer =
        run([&](auto result) { return store.MarkOneTimePurchaseBought(me, {.ItemId = "starter_pack"}, result); });
    EXPECT_TRUE(offer->Success) << offer->ToString();
    // The order counts: this download takes 15 of the player's 20 HC and leaves 5, with which the
    // unlock that follows is refused.
    const auto download = run([&](auto result) {
        return store.DownloadContentPurchase(me, {.ItemId = "Skarven", .DeviceId = "phone"}, result);
    });
    EXPECT_TRUE(download->Success) << "the first 20 HC pay for one download of 15";
    const auto unlock =
        run([&](auto result) { return store.ManufacturerUnlockPurchase(me, {.ItemId = "kazemori"}, result); });
    EXPECT_FALSE(unlock->Success);
    ASSERT_TRUE(unlock->Error);
    EXPECT_THAT(unlock->Error->Error, testing::HasSubstr("HC are needed"));
    EXPECT_FALSE(unlock->Error->InnerError) << "a refusal is the server's, not the transport's";

    const auto opened = std::make_shared<StoreAspect::StoreInitCustomBundlePurchaseOperationResult>();
    RunStep(store.InitCustomBundlePurchase(
        me, {.DesiredItem = "repair_all_rare", .SCBundleId = "sc_1500", .HCBundleId = "hc_20"}, opened));
    ASSERT_TRUE(opened->Success) << opened->ToString();
    EXPECT_FALSE(opened->TransactionId.empty());
    // The transaction is known to the server, but no payment stands behind it, so resolving it has
    // to fail.
    const auto unpaid = run([&](auto result) {
        return store.ResolveCustomBundlePurchase(me, {.TransactionId = opened->TransactionId}, result);
    });
    EXPECT_FALSE(unpaid->Success) << "no payment was validated";
}

TEST_F(ShopAspectsTest, TheCatalogBecomesTypedStoreItemsAndAPurchaseIsRefusedForWantOfFunds) {
    // The database comes before the refresh, since the refreshed items are read from its table.
    Spawn<GameDBSystem>("base: systems/database");
    StoreAspect& store = *Online->GetAspect<StoreAspect>();
    // The title id isn't needed here, but the call also sets PlayerId, which Inventory uses after
    // the purchase.
    LogIn();
    const auto refreshed = std::make_shared<AspectOperationResult>();
    RunStep(store.RefreshCatalogItems("main", refreshed));
    ASSERT_TRUE(refreshed->Success) << refreshed->ToString();
    TakeWarnings("");
    TakeInfos("");
    const DBOnlineStoreItemsTable& items = *GameDBSystem::Instance()->OnlineStoreItemsTable();
    // The number of items in the main catalog. It has to change together with the catalog's
    // content.
    EXPECT_EQ(items.GetCount(), 60);
    // The items load their pictures side by side, and those that share one arrive together: the table still lists
    // them as the catalog does, so the shop and the garage read the same at every start.
    std::ifstream file(Platform::BuildFolder() / "content/server/catalogs/main.json");
    // This is the file in the folder that the backend serves its data from, so both orders come
    // from one source.
    const nlohmann::json catalog = nlohmann::json::parse(file);
    std::vector<std::string> catalogOrder, tableOrder;
    for (const nlohmann::json& item : catalog.at("Items"))
        catalogOrder.push_back(item.at("ItemId").get<std::string>());
    for (const Asset<DBOnlineStoreItem>& item : items.Items)
        tableOrder.push_back(item->RemoteId);
    EXPECT_EQ(tableOrder, catalogOrder);
    const Asset<DBOnlineStoreItem> kit = items.GetItemById(ObjectId("repair_engine_rare"));
    // The cast is asserted first, because the next line reads through it.
    ASSERT_TRUE(kit.As<VKZDBOnlineStoreItemRepairKit>());
    EXPECT_FLOAT_EQ(kit.As<VKZDBOnlineStoreItemRepairKit>()->KitData().integrity, 0.3f);
    EXPECT_EQ(kit->ImageURI, "https://services.vkz.invalid/cdn/store/repair_rare.png")
        << "the picture moves to the content network that the backend service names";
    EXPECT_TRUE(items.GetItemById(ObjectId("tuning_all_epic")).As<VKZDBOnlineStoreItemTuningKit>());
    EXPECT_EQ(items.GetItemById(ObjectId("sc_500"))->CurrencyBundleDictionary.at("SC"), 500u);
    // Units of one item in a bundle are counted under its id: the starter pack holds three common
    // engine kits.
    EXPECT_EQ(items.GetItemById(ObjectId("starter_pack"))->BundleItemsDictionary.at("repair_engine_common"), 3u);

    const auto bought = std::make_shared<AspectOperationResult>();
    RunStep(store.PurchaseItem(items.GetItemById(ObjectId("repair_engine_common")), "SC", "main", bought));
    EXPECT_TRUE(bought->Success) << bought->ToString();
    // Counted on the server, so the purchase really took place there.
    EXPECT_EQ(Inventory("repair_engine_common").size(), 1u);
    const auto broke = std::make_shared<AspectOperationResult>();
    // Too little HC comes back as a service code in InnerError, and not as a bare message like the
    // refusals of the store's functions above.
    RunStep(store.PurchaseItem(items.GetItemById(ObjectId("tuning_all_legendary")), "HC", "main", broke));
    EXPECT_FALSE(broke->Success);
    ASSERT_TRUE(broke->Error && broke->Error->InnerError);
    EXPECT_EQ(broke->Error->InnerError->Code, ServiceErrorCodes::STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS);
    TakeWarnings("StoreAspect::PurchaseItem() error");
}

} // namespace
} // namespace Orvo::VKZ
