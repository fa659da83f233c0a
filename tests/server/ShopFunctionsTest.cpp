// The shop's and the garage's server functions on a real backend and database, called as the game calls them; the
// hard currency of a custom bundle is bought from the store stand-in and validated by the backend.
#include "platform/device/TemporaryFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Purchasing.h"
#include "server/LocalServer.h"
#include "server/backend/BackendServer.h"
#include "support/RuntimeTest.h"

#include <nlohmann/json.hpp>

namespace Orvo::Server {
namespace {

using namespace Platform;
namespace Purchasing = Platform::Purchasing;
using Json = nlohmann::json;

/// Buys as the game's adapter does, and keeps what the store delivers.
class Till final : public Component, public Purchasing::IStoreListener {
public:
    // Left empty, as is OnPurchaseFailed: a failure shows up as a wait in BuyForRealMoney that
    // runs out.
    void OnInitializeFailed(Purchasing::InitializationFailureReason) override {}
    // Complete ends the purchase at once. The product is kept because its receipt is needed
    // afterwards for the backend's validation.
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchase) override {
        Delivered.push_back(purchase.PurchasedProduct);
        return Purchasing::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(std::shared_ptr<Purchasing::Product>, Purchasing::PurchaseFailureReason) override {}
    void OnInitialized(Ref<Purchasing::IStoreController> controller, Ref<Purchasing::IExtensionProvider>) override {
        Controller = controller;
    }

    Ref<Purchasing::IStoreController> Controller;
    std::vector<std::shared_ptr<Purchasing::Product>> Delivered;
};

REFLECT(Till, Component) {}

// A signed-in player on a real backend with its own state folder, set up anew for each test. Post
// sends one request, Run calls a server function through it, and Info and Record read back what
// the function left behind. Tests compare whole Info answers to show that a refused call changed
// nothing.
class ShopServer : public RuntimeTest {
public:
    ShopServer() {
        Host.Start();
        // Set before the first Post, which reads its response straight after RunFrames.
        Http().Lockstep = true;
        Http().Reroute("https://services.vkz.invalid", Host.Origin());
        // A sign-in without a Result makes at() throw, so no test goes on without a player. The
        // answer supplies the token and the ids for the later calls.
        Me = Post("SignInWithCustomId", {{"TitleId", "7C3E1"},
                                         {"CustomId", "phone"},
                                         {"CreateAccount", true},
                                         {"InfoRequest", {{"AccountInfo", true}}}})
                 .at("Result");
        // "phone" is also the device under which the download tests look for their keys.
        Run("Login", {{"DeviceId", "phone"}});
    }

    Json Post(const std::string& name, const Json& body, const std::string& token = "") {
        HttpRequest request{.Method = HttpMethod::Post, .Url = Host.Origin() + "/backend/" + name, .Body = body.dump()};
        request.Headers.emplace_back("Content-Type", "application/json");
        // Signing in has no token yet, so the header is left out then.
        if (!token.empty())
            request.Headers.emplace_back(BackendServer::TokenHeader, token);
        const std::shared_ptr<HttpCall> call = Http().Send(std::move(request));
        RunFrames();
        // With exceptions off, a body that is not JSON gives a discarded value instead of throwing
        // here.
        return Json::parse(call->Response().Body, nullptr, false);
    }
    // A refusal by the rules is an ordinary result with a "code", which the caller checks. An
    // "Error" means that the call itself failed, and this fails the test at once.
    Json Run(const std::string& function, const Json& arguments) {
        const Json reply = Post(
            "ExecuteFunction",
            {{"Entity",
              {{"Id", Me["Info"]["AccountInfo"]["TitleInfo"]["TitlePlayerAccountId"]}, {"Type", Me["Entity"]["Type"]}}},
             {"FunctionName", function},
             {"FunctionParameter", arguments}},
            Me["SessionToken"]);
        EXPECT_FALSE(reply["Result"].contains("Error")) << reply.dump();
        return reply["Result"]["FunctionResult"];
    }
    /// Currencies, read-only data and inventory: everything that a function may change.
    Json Info() {
        return Post("GetPlayerInfo",
                    {{"PlayerId", Me["PlayerId"]},
                     {"InfoRequest", {{"Currencies", true}, {"ReadOnlyData", true}, {"Inventory", true}}}},
                    Me["SessionToken"])
            .at("Result")
            .at("Info");
    }
    // The instance id of the first unit of this catalogue item, or an empty string when the player
    // has none. Tests use the empty string to show that a kit was used up.
    std::string Unit(const std::string& catalogId) {
        const Json info = Info();
        for (const Json& item : info["Inventory"])
            if (item["CatalogId"] == catalogId)
                return item["InstanceId"];
        return {};
    }
    // The value is itself JSON kept as a string, so it is parsed a second time.
    Json Record(const char* key) { return Json::parse(Info()["ReadOnlyData"][key]["Value"].get<std::string>()); }
    /// A race that wears the bike.
    void Ride() {
        // The session id returned here ties the results below to this race.
        const std::string session = Run("StartSession", {{"TrackId", "valcorra"},
                                                         {"BikeId", "valdoro"},
                                                         {"DriverId", "varrani"},
                                                         {"DifficultyId", "medium"},
                                                         {"GameModeStep", "Laps"}})["sessionId"];
        Run("EndSession", {{"SessionId", session},
                           {"Results", {{"Position", 3}, {"LapTimes", {101250}}}},
                           {"RaceStatistics",
                            {{"CollisionCount", 4},
                             {"FallCount", 2},
                             {"KmOffroad", 1.0},
                             {"KmOnroad", 9.0},
                             {"KmTotal", 10.0},
                             {"WheeliesCount", 0},
                             {"StoppiesCount", 0}}}});
    }
    /// Buys a real-money item from the Google Play stand-in, and has the backend validate the receipt.
    void BuyForRealMoney(const std::string& product) {
        const Ref<Till> till = SceneObject::Create("Till")->AddComponent<Till>();
        Purchasing::ConfigurationBuilder builder = Purchasing::ConfigurationBuilder::Instance(
            Purchasing::StandardPurchasingModule::Instance(Purchasing::AppStore::GooglePlay));
        builder.AddProduct(product, Purchasing::ProductType::Consumable);
        // Initialization ends later, while frames run, and the purchase can only start once the
        // till has been handed its controller.
        Purchasing::Initialize(Ref<Purchasing::IStoreListener>(till.Get()), builder);
        ASSERT_TRUE(RunUntil([&] { return bool(till->Controller); }));
        till->Controller->InitiatePurchase(product);
        ASSERT_TRUE(RunUntil([&] { return !till->Delivered.empty(); }));
        const Purchasing::Product& bought = *till->Delivered.back();
        // Two layers are unpacked: the receipt is JSON whose Payload is a string that holds JSON
        // again. The inner "json" and its signature are passed on as they are, because a signature
        // fits only the exact text it was made for.
        const Json payload = Json::parse(Json::parse(bought.Receipt)["Payload"].get<std::string>());
        // The price goes as a whole number of hundredths, so 4.99 is sent as 499.
        const Json validated = Post("ValidateGooglePlayPurchase",
                                    {{"CurrencyCode", bought.Metadata.IsoCurrencyCode},
                                     {"PurchasePrice", bought.Metadata.LocalizedPrice.TimesTruncated(100)},
                                     {"ReceiptJson", payload["json"]},
                                     {"Signature", payload["signature"]}},
                                    Me["SessionToken"]);
        ASSERT_FALSE(validated.contains("Error")) << validated.dump();
    }

    TemporaryFolder State;
    LocalServer Host;
    // Built on Host and State, so it is declared after both and destroyed before them. It is
    // already in place when the constructor body starts the host.
    BackendServer Backend{Host, {.StateFolder = State.Path(), .DataFolder = BuildFolder() / "content/server"}};
    // The Result of the sign-in: the session token, the entity and the player's ids.
    Json Me;
};

TEST_F(ShopServer, KitsMendAndTuneTheBikeAndARefusedListChangesNothing) {
    Ride();
    const double worn = Record("BikeStatus")["TiresStatus"]["IntegrityValue"];
    // On an unworn bike the repair below would have nothing to show.
    ASSERT_LT(worn, 1.0);
    const std::string repair = Unit("repair_tires_common");
    const std::string tuning = Unit("tuning_engine_common");

    const Json before = Info();
    // One unit twice, a real unit beside an unknown one, and a string in place of a list. The
    // first two begin with a valid id, so using kits before the whole list is checked would show
    // in the comparison below.
    for (const Json& ids : {Json{repair, repair}, Json{repair, "no-such-unit"}, Json("all")}) {
        const Json refused = Run("UseItem", {{"ItemIds", ids}});
        EXPECT_EQ(refused["code"], 31) << ids.dump();
        EXPECT_FALSE(refused["success"]);
    }
    EXPECT_EQ(Info(), before);

    const Json used = Run("UseItem", {{"ItemIds", {repair, tuning}}});
    ASSERT_EQ(used["code"], 0) << used.dump();
    const Json bike = Record("BikeStatus");
    // The kit adds 0.15 but never past 1: wear of 0.80 would become 0.95, and 0.95 would become
    // 1.0. The tolerance allows for rounding.
    EXPECT_NEAR(bike["TiresStatus"]["IntegrityValue"].get<double>(), std::min(1.0, worn + 0.15), 1e-9);
    EXPECT_EQ(bike["EngineStatus"]["TuningKitId"], "tuning_engine_common");
    EXPECT_TRUE(Unit("repair_tires_common").empty());
    EXPECT_TRUE(Unit("tuning_engine_common").empty());
    // An empty list is accepted as nothing to do, unlike the malformed ones above.
    EXPECT_EQ(Run("UseItem", {{"ItemIds", Json::array()}})["code"], 0);
    EXPECT_EQ(Run("CheatRepairBike", Json::object())["code"], 35);

    // Past its expiry the kit is gone from the next read, though nothing has written the bike since.
    Json lapsed = bike;
    // Long past on any present clock, so the kit counts as expired without the test having to
    // wait.
    lapsed["EngineStatus"]["TuningKitExpirationDate"] = 1000;
    {
        // Written straight to the store, past the server functions. The block ends the transaction
        // before the next read.
        Transaction tx(Backend.Db());
        const std::int64_t account = Backend.Players().FindByPlayerId(tx, Me["PlayerId"].get<std::string>())->Account;
        Backend.Store().SetReadOnlyData(tx, account, "BikeStatus", lapsed.dump());
        tx.Commit();
    }
    const Json read = Record("BikeStatus");
    EXPECT_TRUE(read["EngineStatus"]["TuningKitId"].is_null()) << read.dump();
    // The brakes never had a kit, so their value is what the engine has to fall back to.
    EXPECT_EQ(read["EngineStatus"]["TuningKitValue"], read["BrakesStatus"]["TuningKitValue"]) << "the untuned value";
    // Only the expired kit goes; the repair made earlier stays.
    EXPECT_EQ(read["TiresStatus"], bike["TiresStatus"]);
}

TEST_F(ShopServer, ACustomBundleIsBoughtOnceAndOnlyWithAPaymentValidatedSinceItsInit) {
    // 1200 SC for the kit: the soft bundle brings 1500 for 25 HC, and the hard bundle brings those.
    const Json init = Run("InitCustomBundlePurchase",
                          {{"DesiredItem", "repair_all_rare"}, {"SCBundleId", "sc_1500"}, {"HCBundleId", "hc_20"}});
    ASSERT_EQ(init["code"], 0) << init.dump();
    const Json resolve = {{"TransactionId", init["TransactionId"]}};
    const Json unpaid = Info();
    // The transaction is open but no payment has been validated. The same id still works after the
    // payment below, so this refusal does not use it up.
    EXPECT_EQ(Run("ResolveCustomBundlePurchase", resolve)["code"], 30) << "a cancelled payment buys nothing";
    EXPECT_EQ(Info(), unpaid);

    const int hc = unpaid["Currencies"]["HC"];
    const int sc = unpaid["Currencies"]["SC"];
    // Has to come after the init, since only a payment validated from then on counts.
    BuyForRealMoney("hc_20");
    EXPECT_EQ(Info()["Currencies"]["HC"], hc + 20);
    const Json bought = Run("ResolveCustomBundlePurchase", resolve);
    ASSERT_EQ(bought["code"], 0) << bought.dump();
    // The payment brings 20 HC and the soft bundle costs 25, so 5 come from what the player
    // already had. In SC, 1500 come in and 1200 go out, which leaves 300 more than before.
    EXPECT_EQ(Info()["Currencies"]["HC"], hc + 20 - 25);
    EXPECT_EQ(Info()["Currencies"]["SC"], sc + 1500 - 1200);
    EXPECT_FALSE(Unit("repair_all_rare").empty());

    const Json once = Info();
    // The transaction is spent now, so repeating it neither charges nor delivers again.
    EXPECT_EQ(Run("ResolveCustomBundlePurchase", resolve)["code"], 30);
    // A soft bundle's id in the place of the hard one is refused at the init.
    EXPECT_EQ(Run("InitCustomBundlePurchase", {{"DesiredItem", "tuning_all_epic"}, {"HCBundleId", "sc_500"}})["code"],
              31);
    EXPECT_EQ(Info(), once);
}

TEST_F(ShopServer, OffersDownloadsAndUnlocksAreNotedOnceAndPaidOnce) {
    EXPECT_EQ(Run("ConsumeUserOneTimeOffer", {{"ItemId", "starter_pack"}})["code"], 0);
    // The repeat also answers 0, but the record below holds the offer once.
    EXPECT_EQ(Run("ConsumeUserOneTimeOffer", {{"ItemId", "starter_pack"}})["code"], 0);
    EXPECT_EQ(Record("OneTimePurchases")["PurchasedItems"], Json({"starter_pack"}));
    EXPECT_EQ(Run("ConsumeUserOneTimeOffer", {{"ItemId", "no-such-offer"}})["code"], 31);

    const int hc = Info()["Currencies"]["HC"];
    ASSERT_EQ(Run("DownloadContentPurchase", {{"ItemId", "Skarven"}, {"DeviceId", "phone"}})["code"], 0);
    EXPECT_EQ(Run("DownloadContentPurchase", {{"ItemId", "Skarven"}, {"DeviceId", "phone"}})["code"], 0);
    EXPECT_EQ(Run("DownloadContentPurchase", {{"ItemId", "Tracks"}, {"DeviceId", "phone"}})["code"], 0);
    // "Tracks" succeeded as well, yet as a free key it is not noted.
    EXPECT_EQ(Record("PerDeviceData")["Map"]["phone"]["DownloadedKeys"], Json({"Skarven"}));
    // All 15 HC are for the first "Skarven" download.
    EXPECT_EQ(Info()["Currencies"]["HC"], hc - 15) << "one paid download; a repeat and a free key cost nothing";

    const Json broke = Info();
    // 36 is told apart from 31, which answers the call below that names no item. Neither may touch
    // the player's money or records.
    EXPECT_EQ(Run("ManufacturerUnlockPurchase", {{"ItemId", "kazemori"}})["code"], 36);
    EXPECT_EQ(Run("ManufacturerUnlockPurchase", {})["code"], 31);
    EXPECT_EQ(Info(), broke);
}

TEST_F(ShopServer, AWatchedAdvertPaysItsRewardOnceToTheNamedPlayer) {
    // Stands in for the advert service's report of a watched advert. The result tests false when
    // the report is accepted and true when it is refused.
    const auto watched = [&](std::string player, std::string item, std::string type, std::string hash) {
        return Backend.GrantAdvert({.Placement = "Shop_Repair",
                                    .ServerParameters = {{"playerId", std::move(player)},
                                                         {"itemId", std::move(item)},
                                                         {"rewardType", std::move(type)},
                                                         {"rewardHash", std::move(hash)}}});
    };
    const std::string hash = "9e107d9d372bb6826bd81d3542a419d6";
    const std::string player = Me["PlayerId"];
    EXPECT_FALSE(watched(player, "ad_repair_all", "InventoryItem", hash));
    // The same hash again is accepted without an error but must not pay again, which the count
    // below checks.
    EXPECT_FALSE(watched(player, "ad_repair_all", "InventoryItem", hash));
    int earned = 0;
    const Json info = Info();
    for (const Json& item : info["Inventory"])
        if (item["CatalogId"] == "ad_repair_all") {
            ++earned;
            EXPECT_EQ(item["CustomData"]["rewardHash"], hash);
        }
    EXPECT_EQ(earned, 1);

    // An unknown player is refused, and so is an item that exists in the shop but is not given for
    // adverts.
    EXPECT_TRUE(watched("nobody", "ad_repair_all", "InventoryItem", "e4d909c290d0fb1ca068ffaddf22cbd0"));
    EXPECT_TRUE(watched(player, "repair_all_rare", "InventoryItem", "e4d909c290d0fb1ca068ffaddf22cbd0"));
    // The report names no device, yet the key is noted under "phone", the one used at Login.
    EXPECT_FALSE(watched(player, "Valcorra", "Download", "d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(Record("PerDeviceData")["Map"]["phone"]["DownloadedKeys"], Json({"Valcorra"}));
}

} // namespace
} // namespace Orvo::Server
