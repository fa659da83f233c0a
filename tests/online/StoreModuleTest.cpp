/*
 * Tests the store module against a server with a small catalog of its own: reading the catalog,
 * buying with virtual currency and validating Google Play receipts. The fixture swaps the catalog
 * in by restarting the server, then gives the player 1000 SC. The helpers run one module call to
 * its end and return its result, while balances are read from the server's database, so a purchase
 * is judged by what the server booked and not only by its answer.
 */
#include "online/SignedInBackend.h"

#include "career/store/DBOnlineStoreItem.h"
#include "online/backend/BackendStoreModule.h"
#include "platform/net/HttpClient.h"

namespace Orvo::Velmora {
namespace {

// One item for each shape the parser must handle: a plain kit with all its texts, a bundle of
// items and currency, a container, and a currency pack priced in RM. The pack names the same kit
// twice, to show that duplicates are kept. CustomData is JSON inside a string, hence its escaped
// quotes.
const nlohmann::json Catalog = nlohmann::json::parse(R"({"CatalogVersion": "main", "Items": [
    {"ItemId": "kit_engine", "DisplayName": "Store.KitEngine", "Description": "Store.KitEngine.Description",
     "Tags": ["kit", "engine"], "VirtualCurrencyPrices": {"SC": 500}, "ItemImageUrl": "https://cdn/kit.png",
     "CustomData": "{\"integrity\":0.25}"},
    {"ItemId": "kit_pack", "VirtualCurrencyPrices": {"HC": 80},
     "Bundle": {"BundledItems": ["kit_engine", "kit_engine"], "BundledVirtualCurrencies": {"SC": 1000}}},
    {"ItemId": "crate", "VirtualCurrencyPrices": {"SC": 100}, "Container": {"ItemContents": ["kit_engine"]}},
    {"ItemId": "hc_20", "VirtualCurrencyPrices": {"RM": 199}, "Bundle": {"BundledVirtualCurrencies": {"HC": 20}}}
]})");

class StoreModuleTest : public SignedInBackend {
public:
    StoreModuleTest() {
        // The base class has already started the server on the shipped rules and signed in. The
        // catalog is written while the server is down and used from its next start; the account
        // outlives the restart, so no second login is needed.
        StopServer();
        WriteRules("catalogs/main", Catalog);
        StartServer();
        Change([](Server::Transaction& tx, Server::BackendServer& backend, std::int64_t account) {
            backend.Store().AddCurrency(tx, account, "SC", 1000);
        });
    }

    std::shared_ptr<BackendStoreModule> Module() { return Service->GetModule<BackendStoreModule>(); }
    static Asset<DBOnlineStoreItem> Item(std::string id, uint32_t sc, uint32_t hc) {
        const Asset<DBOnlineStoreItem> item = MakeAsset<DBOnlineStoreItem>();
        item->RemoteId = std::move(id);
        item->SCPrice = sc;
        item->HCPrice = hc;
        return item;
    }
    std::shared_ptr<ServiceOperationResult> Buy(Asset<DBOnlineStoreItem> item) {
        const auto result = std::make_shared<ServiceOperationResult>();
        // The currency comes from the item itself, and the price goes along in the item, where the
        // server can compare it with the catalog.
        RunStep(Module()->PurchaseSingleItem(item, std::string(item->GetCurrencyId()), "main", result));
        return result;
    }
    std::int64_t Balance(const char* code) {
        std::int64_t balance = 0;
        Change([&](Server::Transaction& tx, Server::BackendServer& backend, std::int64_t account) {
            balance = backend.Store().Balance(tx, account, code);
        });
        return balance;
    }
    /// A paid purchase of the Google Play stand-in: its purchase data and signature.
    std::pair<std::string, std::string> BoughtOnGooglePlay(const std::string& product) {
        // Sent straight to the local server, since buying is the platform store's part and not the
        // module's.
        const std::shared_ptr<HttpCall> call =
            Http().Send({.Method = HttpMethod::Post,
                         .Url = Host->Origin() + "/store/googleplay/buy",
                         .Body = nlohmann::json{{"account", "device"}, {"productId", product}}.dump()});
        EXPECT_TRUE(RunUntil([&] { return call->IsDone(); }));
        // The answer is JSON packed in strings: the body holds the receipt as text, the receipt
        // holds its Payload as text, and that holds the purchase data and its signature. The
        // purchase data stays a string, because the signature covers its exact characters.
        const nlohmann::json receipt =
            nlohmann::json::parse(nlohmann::json::parse(call->Response().Body)["Result"]["receipt"].get<std::string>());
        const nlohmann::json payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
        return {payload["json"], payload["signature"]};
    }
    std::shared_ptr<ServiceOperationResult> Validate(std::string json, std::string signature) {
        const auto result = std::make_shared<ServiceOperationResult>();
        // The price of 199 is the RM price of hc_20 in the catalog above.
        RunStep(Module()->ValidateGooglePlayPurchase("EUR", 199, std::move(json), std::move(signature), result));
        return result;
    }
};

TEST_F(StoreModuleTest, TheCatalogComesWithEveryFieldOfItsItemsAndAnUnknownVersionFails) {
    const auto read = std::make_shared<StoreItemListServiceOperationResult>();
    RunStep(Module()->GetCatalogItems("main", read));
    ASSERT_TRUE(read->Success) << read->ToString();
    ASSERT_EQ(read->Items->size(), 4u);
    const Platform::CatalogItem& kit = read->Items->at(0);
    EXPECT_EQ(kit.ItemId, "kit_engine");
    // The version stands once at the top of the catalog, yet each item read must carry it.
    EXPECT_EQ(kit.CatalogVersion, "main");
    EXPECT_EQ(kit.DisplayName, "Store.KitEngine");
    EXPECT_EQ(kit.Description, "Store.KitEngine.Description");
    EXPECT_THAT(kit.Tags, testing::ElementsAre("kit", "engine"));
    EXPECT_EQ(kit.VirtualCurrencyPrices.at("SC"), 500u);
    EXPECT_EQ(kit.ItemImageUrl, "https://cdn/kit.png");
    EXPECT_EQ(kit.CustomData, R"({"integrity":0.25})");
    EXPECT_FALSE(kit.Bundle || kit.Container);
    const Platform::CatalogItem& pack = read->Items->at(1);
    EXPECT_THAT(pack.Bundle->Items, testing::ElementsAre("kit_engine", "kit_engine"));
    EXPECT_EQ(pack.Bundle->Currencies.at("SC"), 1000u);
    EXPECT_THAT(read->Items->at(2).Container->Items, testing::ElementsAre("kit_engine"));
    EXPECT_EQ(read->Items->at(3).VirtualCurrencyPrices.at("RM"), 199u);

    const auto unknown = std::make_shared<StoreItemListServiceOperationResult>();
    RunStep(Module()->GetCatalogItems("winter", unknown));
    EXPECT_FALSE(unknown->Success);
    // A failed read leaves the list unset rather than empty, so callers must look at Success
    // before they use Items.
    EXPECT_FALSE(unknown->Items);
    EXPECT_EQ(unknown->Error->Code, ServiceErrorCodes::STORE_GET_CATALOG_ITEMS_FAILED);
    EXPECT_THAT(unknown->Error->Reason, testing::HasSubstr("CatalogVersion"));
}

TEST_F(StoreModuleTest, APurchasePaysTheLargerPriceAndARefusalNamesItsCause) {
    const std::int64_t before = Balance("SC");
    // Priced in both currencies: bought with the larger number, in its currency.
    const auto bought = Buy(Item("kit_engine", 500, 50));
    EXPECT_TRUE(bought->Success) << bought->ToString();
    EXPECT_EQ(Balance("SC"), before - 500);

    // Each refusal has one cause: kit_pack costs 80 HC, and the fixture gave only SC; kit_gold is
    // not in the catalog; kit_engine is offered at 400 where the catalog says 500.
    for (const auto& [item, code] : std::vector<std::pair<Asset<DBOnlineStoreItem>, ServiceErrorCodes>>{
             {Item("kit_pack", 0, 80), ServiceErrorCodes::STORE_PURCHASE_FAILED_INSUFFCIENT_FUNDS},
             {Item("kit_gold", 10, 0), ServiceErrorCodes::STORE_PURCHASE_FAILED_ITEM_NOT_FOUND},
             {Item("kit_engine", 400, 0), ServiceErrorCodes::STORE_PURCHASE_FAILED_GENERIC}}) {
        const auto refused = Buy(item);
        EXPECT_FALSE(refused->Success) << item->RemoteId;
        EXPECT_EQ(refused->Error->Code, code) << item->RemoteId;
    }
    // Still 500 below the start: the three refusals took nothing.
    EXPECT_EQ(Balance("SC"), before - 500);
    EXPECT_FALSE(Service->RequireLoginRefresh());
}

TEST_F(StoreModuleTest, AReceiptOfTheStoreIsValidatedOnceAndAnAlteredOneNever) {
    const auto [json, signature] = BoughtOnGooglePlay("hc_20");
    std::string altered = json;
    // Flips the lowest bit of the middle character, such as '4' to '5', which is enough for the
    // signature not to match.
    altered[altered.size() / 2] ^= 1;
    EXPECT_EQ(Validate(altered, signature)->Error->Code, ServiceErrorCodes::STORE_PURCHASE_VALIDATION_FAILED);
    // Taken here so that the count at the end sees only the second use of the receipt.
    EXPECT_EQ(TakeWarnings("Validation failed: "), 1);

    const std::int64_t before = Balance("HC");
    // The true receipt still works after the altered one was refused, so a refusal does not use it
    // up. It credits the 20 HC of the hc_20 bundle.
    EXPECT_TRUE(Validate(json, signature)->Success);
    EXPECT_EQ(TakeInfos("Validation successful!"), 1);
    EXPECT_EQ(Balance("HC"), before + 20);
    // The same receipt again: refused, and the balance stays at 20 above the start.
    EXPECT_FALSE(Validate(json, signature)->Success);
    EXPECT_EQ(Balance("HC"), before + 20);
    EXPECT_EQ(TakeWarnings("Validation failed: "), 1);
}

} // namespace
} // namespace Orvo::Velmora
