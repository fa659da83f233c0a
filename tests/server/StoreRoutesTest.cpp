/*
 * Drives the backend's catalog and purchase calls against a small catalog in two versions, then
 * feeds the catalog loader broken and shipped data. The fixture writes both versions before the
 * server starts, signs one player in, empties the account and pays in known amounts, so a test can
 * state balances and inventory exactly. Purchases go through the backend's calls, while Holdings
 * reads the result straight from the store in a transaction of its own. The CatalogTest cases need
 * neither server nor player and work on Catalog directly.
 */
#include "server/BackendCalls.h"

#include "server/backend/Catalog.h"

namespace Orvo::Server {
namespace {

// One item of each shape: a plain one with all its fields, a bundle of items and currency, a
// container and a real-money item. Tests reach them by position, so a new item belongs at the end,
// and the count of four changes with it.
const nlohmann::json Main = nlohmann::json::parse(R"({"CatalogVersion": "main", "Items": [
    {"ItemId": "kit_engine", "DisplayName": "Store.KitEngine", "Description": "Store.KitEngine.Description",
     "Tags": ["kit", "engine", "common"], "VirtualCurrencyPrices": {"SC": 500},
     "ItemImageUrl": "https://cdn/kit.png", "CustomData": "{\"integrity\":0.25}"},
    {"ItemId": "kit_pack", "VirtualCurrencyPrices": {"HC": 80},
     "Bundle": {"BundledItems": ["kit_engine", "kit_engine", "crate"], "BundledVirtualCurrencies": {"SC": 1000}}},
    {"ItemId": "crate", "VirtualCurrencyPrices": {"SC": 100}, "Container": {"ItemContents": ["kit_engine"]}},
    {"ItemId": "hc_small", "VirtualCurrencyPrices": {"RM": 199}, "Bundle": {"BundledVirtualCurrencies": {"HC": 100}}}
]})");
// Repeats an id of the main version at a lower price, so the price shows which version answered.
const nlohmann::json Spring = nlohmann::json::parse(
    R"({"CatalogVersion": "spring", "Items": [{"ItemId": "kit_engine", "VirtualCurrencyPrices": {"SC": 300}}]})");

class StoreRoutesTest : public BackendCalls {
public:
    StoreRoutesTest() {
        WriteRules("catalogs/main", Main);
        WriteRules("catalogs/spring", Spring);
        Start();
        Rider = SignIn("rider");
        // Without the career's start, whatever it is.
        Change([&](Transaction& tx, BackendServer& backend) {
            for (const ItemInstance& item : backend.Store().Inventory(tx, Rider.Ids.Account))
                backend.Store().Consume(tx, Rider.Ids.Account, item.InstanceId);
            // Taking away each full balance leaves zero, so the amounts paid in next are the whole
            // balance and not an addition to the career's start.
            for (const auto& [code, balance] : backend.Store().Balances(tx, Rider.Ids.Account))
                backend.Store().SubtractCurrency(tx, Rider.Ids.Account, code, balance);
        });
        Pay({{"SC", 1000}, {"HC", 100}});
    }

    void Pay(const std::map<std::string, std::int64_t>& amounts) {
        Change([&](Transaction& tx, BackendServer& backend) {
            for (const auto& [code, amount] : amounts)
                backend.Store().AddCurrency(tx, Rider.Ids.Account, code, amount);
        });
    }
    // Builds the body and sends nothing. Price is what the buyer believes the item costs, and with
    // no CatalogVersion the main version applies.
    nlohmann::json Buy(const std::string& item, const std::string& currency, std::int64_t price) {
        return {{"ItemId", item}, {"VirtualCurrency", currency}, {"Price", price}};
    }
    /// The balances and the inventory's catalog ids.
    std::string Holdings() {
        std::string held;
        Change([&](Transaction& tx, BackendServer& backend) {
            const auto balances = backend.Store().Balances(tx, Rider.Ids.Account);
            // Reads like "SC 500 HC 100: kit_engine", with the units after the colon in the order
            // the store lists them. at() throws if either currency has no balance entry.
            held = fmt::format("SC {0} HC {1}:", balances.at("SC"), balances.at("HC"));
            for (const ItemInstance& item : backend.Store().Inventory(tx, Rider.Ids.Account))
                held += " " + item.CatalogId;
        });
        return held;
    }

    Player Rider;
};

TEST_F(StoreRoutesTest, TheCatalogIsMainByDefaultAndGivesEveryFieldOfAnItem) {
    const nlohmann::json catalog = Ok("GetCatalog", nlohmann::json::object(), Rider)["Catalog"];
    ASSERT_EQ(catalog.size(), 4u);
    // Compares the whole object, so an extra field, such as an empty Bundle on a plain item, fails
    // as surely as a missing one. CustomData must stay a string that holds JSON.
    EXPECT_EQ(catalog[0], nlohmann::json::parse(R"({
        "ItemId": "kit_engine", "CatalogVersion": "main", "DisplayName": "Store.KitEngine",
        "Description": "Store.KitEngine.Description", "Tags": ["kit", "engine", "common"],
        "VirtualCurrencyPrices": {"SC": 500}, "ItemImageUrl": "https://cdn/kit.png",
        "CustomData": "{\"integrity\":0.25}"})"));
    EXPECT_EQ(catalog[1]["Bundle"]["BundledItems"].size(), 3u);
    EXPECT_EQ(catalog[2]["Container"]["ItemContents"][0], "kit_engine");
    EXPECT_EQ(catalog[3]["VirtualCurrencyPrices"]["RM"], 199);
    EXPECT_EQ(Ok("GetCatalog", {{"CatalogVersion", "spring"}}, Rider)["Catalog"][0]["VirtualCurrencyPrices"]["SC"],
              300);

    // An unknown version is refused and does not fall back to main.
    std::string message;
    EXPECT_EQ(Refused("GetCatalog", {{"CatalogVersion", "winter"}}, Rider, &message), 1000);
    EXPECT_THAT(message, testing::StartsWith("CatalogVersion:"));
}

TEST_F(StoreRoutesTest, APurchaseChargesTheCatalogPriceAndGrantsAtOnceOpeningABundle) {
    const nlohmann::json granted = Ok("BuyItem", Buy("kit_engine", "SC", 500), Rider)["Items"];
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0]["CatalogId"], "kit_engine");
    EXPECT_FALSE(granted[0]["PurchaseDate"].is_null());
    EXPECT_EQ(Holdings(), "SC 500 HC 100: kit_engine");

    // The pack takes 80 of 100 HC and adds 1000 SC to the 500 left. Its three units are granted in
    // its place: the pack itself never reaches the inventory, and the crate inside stays closed.
    EXPECT_EQ(Ok("BuyItem", Buy("kit_pack", "HC", 80), Rider)["Items"].size(), 3u);
    EXPECT_EQ(Holdings(), "SC 1500 HC 20: kit_engine kit_engine kit_engine crate");
    // The same id from the other version costs 300, which takes 1500 SC to 1200.
    Ok("BuyItem", {{"CatalogVersion", "spring"}, {"ItemId", "kit_engine"}, {"VirtualCurrency", "SC"}, {"Price", 300}},
       Rider);
    EXPECT_EQ(Holdings(), "SC 1200 HC 20: kit_engine kit_engine kit_engine crate kit_engine");
}

TEST_F(StoreRoutesTest, AWrongPriceItemOrCurrencyIsRefusedAndChangesNothing) {
    const std::string before = Holdings();
    // Each body is wrong in one respect, and the message must open with the field at fault. Real
    // money is refused as a currency even at the listed price of 199, and a price sent as the text
    // "500" is not converted to a number. An unknown item has a code of its own, 1047.
    for (const auto& [body, code, field] : std::vector<std::tuple<nlohmann::json, int, std::string>>{
             {Buy("kit_engine", "SC", 50), 1000, "Price"},
             {Buy("kit_engine", "HC", 500), 1000, "VirtualCurrency"},
             {Buy("crate", "HC", 100), 1000, "VirtualCurrency"},
             {Buy("hc_small", "RM", 199), 1000, "VirtualCurrency"},
             {Buy("nothing", "SC", 0), 1047, "ItemId"},
             {{{"CatalogVersion", "winter"}, {"ItemId", "kit_pack"}, {"VirtualCurrency", "HC"}, {"Price", 80}},
              1000,
              "CatalogVersion"},
             {{{"ItemId", "kit_engine"}, {"VirtualCurrency", "SC"}}, 1000, "Price"},
             {{{"ItemId", "kit_engine"}, {"VirtualCurrency", "SC"}, {"Price", "500"}}, 1000, "Price"}}) {
        std::string message;
        EXPECT_EQ(Refused("BuyItem", body, Rider, &message), code) << body;
        EXPECT_THAT(message, testing::StartsWith(field)) << body;
    }
    // One check after the loop is enough, because a charge or grant by any refused body would
    // still show here.
    EXPECT_EQ(Holdings(), before);

    // The first pack leaves 20 HC, so the second, at 80, is refused with 1059. SC stays at 2000,
    // which shows that the refused pack did not pay out its 1000 either.
    Ok("BuyItem", Buy("kit_pack", "HC", 80), Rider);
    EXPECT_EQ(Refused("BuyItem", Buy("kit_pack", "HC", 80), Rider), 1059);
    EXPECT_EQ(Holdings(), "SC 2000 HC 20: kit_engine kit_engine crate");
}

TEST(CatalogTest, AnItemThatIsNotWellFormedIsNamedWithItsFileAndField) {
    // Each text is a fragment of the expected message, and some stop at "must" to leave the rest
    // of the wording free. An index counts from zero: the second "a" is reported at Items[1]. In
    // the container case the empty Bundle is enough to make "a" a bundle, which a container may
    // not hold.
    for (const auto& [items, problem] : std::vector<std::pair<const char*, const char*>>{
             {R"([{"VirtualCurrencyPrices": {"SC": 5}}])", "Items[0].ItemId: is missing"},
             {R"([{"ItemId": "a"}, {"ItemId": "a"}])", "Items[1].ItemId: \"a\" is listed twice"},
             {R"([{"ItemId": "a", "Price": 5}])", "Items[0].Price: is not a field"},
             {R"([{"ItemId": "a", "VirtualCurrencyPrices": {"EUR": 5}}])", "Items[0].VirtualCurrencyPrices: \"EUR\""},
             {R"([{"ItemId": "a", "VirtualCurrencyPrices": {"SC": 1.5}}])", "Items[0].VirtualCurrencyPrices.SC: must"},
             {R"([{"ItemId": "a", "VirtualCurrencyPrices": {"HC": -1}}])", "Items[0].VirtualCurrencyPrices.HC: must"},
             {R"([{"ItemId": "a", "Bundle": {"BundledItems": ["b"]}}])", "Items[0].Bundle.BundledItems: no item \"b\""},
             {R"([{"ItemId": "a", "Bundle": {"BundledVirtualCurrencies": {"RM": 5}}}])",
              "Items[0].Bundle.BundledVirtualCurrencies: \"RM\" is none of SC, HC"},
             {R"([{"ItemId": "a", "Bundle": {}}, {"ItemId": "b", "Container": {"ItemContents": ["a"]}}])",
              "Items[1].Container.ItemContents: \"a\" is a bundle itself"},
             {R"({"ItemId": "a"})", "Items: must be a list"}}) {
        // The list goes in as parsed, so the last case can put an object where the list belongs.
        const nlohmann::json version = {{"CatalogVersion", "main"}, {"Items", nlohmann::json::parse(items)}};
        try {
            // A new Catalog for each case keeps the items of one from clashing with the next.
            // ADD_FAILURE is reached only if nothing was thrown, and the loop then goes on to the
            // remaining cases.
            Catalog().Add(version, "catalogs/main.json");
            ADD_FAILURE() << items;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(problem)) << items;
            EXPECT_THAT(error.what(), testing::StartsWith("catalogs/main.json: ")) << items;
        }
    }
}

TEST(CatalogTest, TheShippedCatalogIsWellFormed) {
    // Building the catalog is the main check here, since an exception from the constructor fails
    // the test.
    const Catalog shipped{ServerData(Platform::BuildFolder() / "content/server")};
    EXPECT_FALSE(shipped.Items(Catalog::DefaultVersion).empty());
}

} // namespace
} // namespace Orvo::Server
