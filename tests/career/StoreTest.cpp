/*
 * Checks the store's items, tables, inventory and choice of bundles on hand-made data, with no
 * backend. The fixture's helpers build initialised items and collect them in a table, which the
 * tests then query. Real-money items count as sold only while purchasing runs, so some tests call
 * StartPurchasing, and one compares the answers before and after it. That call copies the table's
 * items into the game's database, so the table has to be filled first.
 */
#include "career/garage/BikeComponentTypeUtils.h"
#include "career/garage/VKZDBOnlineInventoryItemsTable.h"
#include "career/store/ShopItemAlternative.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "online/iap/IAPSystem.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

using Currencies = OrderedMap<std::string, uint32_t>;

// Items are shared assets, so a table's answer can be compared directly with the items a test
// made.
class StoreTest : public RuntimeTest {
protected:
    /// As a catalog refresh makes it: a picture that is not there is only warned about.
    template<class T = DBOnlineStoreItem>
    Asset<T> Make(StoreItemCreationData data) {
        // Initialising is an operation of its own that has to be run to its end before the item is
        // used. The test data names no picture, so the resulting warnings are taken here.
        const auto item = MakeAsset<T>();
        RunStep(item->Initialize(std::move(data)));
        TakeWarnings("url is null");
        TakeWarnings("Empty URL");
        return item;
    }

    // A price of zero means that the item isn't sold in that currency.
    Asset<DBOnlineStoreItem> Priced(std::string id, uint32_t sc, uint32_t hc, std::vector<std::string> tags = {}) {
        return Make({.itemId = std::move(id), .tags = std::move(tags), .scPrice = sc, .hcPrice = hc});
    }

    /// A bundle of `amount` of one currency, tagged with its code, as the shop looks them up.
    Asset<DBOnlineStoreItem> Bundle(std::string id, std::string currency, uint32_t amount, uint32_t hcPrice = 0,
                                    uint32_t rmPrice = 0) {
        // The tag is worked out first, since the currency's name is moved away below. Any code
        // other than SC gets the tag hc.
        std::string tag = currency == "SC" ? "sc" : "hc";
        return Make({.itemId = std::move(id),
                     .tags = {std::move(tag)},
                     .hcPrice = hcPrice,
                     .rmPrice = rmPrice,
                     .isBundle = true,
                     .bundleCurrencies = Currencies{{std::move(currency), amount}}});
    }

    /// Purchasing that has started with a development store, which sells the table's real-money items; whichever kind
    /// of platform a desktop counts as has one.
    void StartPurchasing(const DBOnlineStoreItemsTable& table) {
        const Ref<GameDBSystem> database = Spawn<GameDBSystem>("base: systems/database");
        // The items are in the database before purchasing is initialised, so the development store
        // has them to sell from its start.
        for (const auto& item : table.Items)
            database->OnlineStoreItemsTable()->AddItem(item);
        const auto system = Spawn<IAP::IAPSystem>(R"(
            IAPSystem: {Adapters: [Phone, Desktop]}
            children:
              Phone: {EditorIAPAdapter: {TargetPlatform: Android}}
              Desktop: {EditorIAPAdapter: {TargetPlatform: Editor}})");
        RunStep(system->Init(std::make_shared<IAP::IAPAdapterOperationResult>()));
        // A failed ASSERT in a helper leaves only the helper, so the calling test would go on
        // without purchasing.
        ASSERT_TRUE(system->InitSuccess());
    }

    DBOnlineStoreItemsTable Table(std::vector<Asset<DBOnlineStoreItem>> items) {
        DBOnlineStoreItemsTable table;
        for (auto& item : items)
            table.AddItem(std::move(item));
        return table;
    }
};

TEST_F(StoreTest, APriceCodeFollowsTheLowerOfTwoPricesAndNoneMeansRealMoney) {
    // With both prices at zero the code is RM. Otherwise it is SC when the SC price is at least
    // the HC price, and HC when it is smaller: 100 and 5 give SC, 5 and 5 give SC, 3 and 5 give
    // HC.
    const std::tuple<uint32_t, uint32_t, std::string_view> cases[] = {
        {0, 0, "RM"}, {100, 5, "SC"}, {0, 5, "HC"}, {5, 5, "SC"}, {3, 5, "HC"}};
    for (const auto& [sc, hc, code] : cases)
        EXPECT_EQ(Priced("item", sc, hc)->GetCurrencyId(), code) << sc << " SC, " << hc << " HC";
}

TEST_F(StoreTest, ABundleCountsItsUnitsAndIsSingleForOneKindOfThing) {
    // A repeated id is one kind of thing with several units, so three kits make a single-item
    // bundle with a count of 3.
    const auto kits = Make({.itemId = "kits", .isBundle = true, .bundleItems = {"kit", "kit", "kit"}});
    EXPECT_EQ(kits->BundleItemsDictionary.at("kit"), 3u);
    EXPECT_TRUE(kits->IsSingleItemBundle());
    EXPECT_FALSE(kits->IsCurrencyBundle);

    // Two currencies are two kinds, so this isn't a single-item bundle. An item that is no bundle
    // at all isn't one either.
    const auto both = Make({.itemId = "both", .isBundle = true, .bundleCurrencies = Currencies{{"SC", 10}, {"HC", 1}}});
    EXPECT_TRUE(both->IsCurrencyBundle);
    EXPECT_FALSE(both->IsSingleItemBundle());
    EXPECT_FALSE(Priced("plain", 10, 0)->IsSingleItemBundle());
    EXPECT_TRUE(Priced("ad", 10, 0, {"ads"})->IsAdsUnlockable);
}

TEST_F(StoreTest, PicturesGoOverHttpsAndAnUnknownAddressStaysAsItIs) {
    const auto item = MakeAsset<DBOnlineStoreItem>();
    // The scheme is changed to https even for an unknown host. The address that the warning calls
    // original is already the changed one.
    EXPECT_EQ(item->TransformUrl("http://elsewhere/kit.png"), "https://elsewhere/kit.png");
    EXPECT_EQ(TakeWarnings("Returning original url=> https://elsewhere/kit.png"), 1);
    EXPECT_EQ(item->TransformUrl(""), "");
    EXPECT_EQ(TakeWarnings("url is null"), 1);
}

TEST_F(StoreTest, TagsAreAskedForInLowerCaseAndContainersAndUnsoldRealMoneyCanBeLeftOut) {
    const auto kit = Priced("kit", 10, 0, {"repair"});
    // The query is put in lower case but the item's tags are not, so this item is found by neither
    // spelling.
    const auto shouting = Priced("shouting", 10, 0, {"Repair"});
    const auto paid = Make({.itemId = "paid", .tags = {"repair"}, .rmPrice = 199});
    const auto box = Make({.itemId = "box", .tags = {"deals"}, .isContainer = true, .containerItems = {"kit"}});
    const auto table = Table({kit, shouting, paid, box});

    EXPECT_THAT(table.GetItemsWithTag("REPAIR", false, nullptr, false), testing::ElementsAre(kit, paid));
    // The last argument leaves out real-money items that can't be bought. Purchasing hasn't
    // started yet, so `paid` drops out.
    EXPECT_THAT(table.GetItemsWithTag("repair", false, nullptr, true), testing::ElementsAre(kit));
    // With the second argument set, only the item with a real-money price is left.
    EXPECT_THAT(table.GetItemsWithTag("repair", true, nullptr, false), testing::ElementsAre(paid));
    const std::vector<std::string> excluded = {"paid"};
    EXPECT_THAT(table.GetItemsWithTag("repair", false, &excluded, false), testing::ElementsAre(kit));
    // The box has no price in any currency and is listed with the real-money items all the same.
    EXPECT_THAT(table.GetIAPItems(), testing::ElementsAre(paid, box));
    StartPurchasing(table);
    // The same query as before purchasing started, now with `paid` in its answer. The order of
    // these checks is part of the test.
    EXPECT_THAT(table.GetItemsWithTag("repair", false, nullptr, true), testing::ElementsAre(kit, paid));
}

TEST_F(StoreTest, KitsReadTheirCustomDataAndKeepDefaultsForBadData) {
    // Only engine and exhaust name components. The other tags are skipped, and the result keeps
    // the order of the tags.
    const auto repair = Make<VKZDBOnlineStoreItemRepairKit>(
        {.itemId = "repair", .tags = {"repair", "engine", "common", "exhaust"}, .customData = R"({"integrity":0.5})"});
    EXPECT_FLOAT_EQ(repair->KitData().integrity, 0.5f);
    EXPECT_THAT(repair->UsableOn(), testing::ElementsAre(BikeComponentType::Engine, BikeComponentType::ExaustSystem));

    // Unreadable data doesn't make the item fail: it keeps the default integrity of 0.2 and logs
    // one error.
    const auto broken = Make<VKZDBOnlineStoreItemRepairKit>({.itemId = "broken", .customData = "not json"});
    EXPECT_FLOAT_EQ(broken->KitData().integrity, 0.2f);
    EXPECT_EQ(TakeErrors("broken has invalid kit data"), 1);

    const auto tuning = Make<VKZDBOnlineStoreItemTuningKit>(
        {.itemId = "tuning", .tags = {"tuning", "all"}, .customData = R"({"tuning":0.92,"duration":3600})"});
    EXPECT_FLOAT_EQ(tuning->KitData().tuning, 0.92f);
    EXPECT_FLOAT_EQ(tuning->KitData().duration, 3600.0f);
    // The tag `all` names no single component, so the list stays empty.
    EXPECT_TRUE(tuning->UsableOn().empty());
}

TEST_F(StoreTest, ComponentsMapToTagsBothWays) {
    // The capitalised Engine at the end adds no second entry, and `repair` adds none at all.
    const std::vector<std::string> tags = {"engine", "repair", "exhaust", "Engine"};
    std::vector<BikeComponentType> types;
    std::ranges::copy(BikeComponentTypeUtils::FromBackendTags(tags), std::back_inserter(types));
    EXPECT_THAT(types, testing::ElementsAre(BikeComponentType::Engine, BikeComponentType::ExaustSystem));
    // None has no tag and is left out, so two types give back one tag.
    types = {BikeComponentType::None, BikeComponentType::Tires};
    std::vector<std::string_view> back;
    std::ranges::copy(BikeComponentTypeUtils::ToBackendTags(types), std::back_inserter(back));
    EXPECT_THAT(back, testing::ElementsAre("tires"));
}

TEST_F(StoreTest, TheInventoryListsKitsApartAndFindsAnAdvertsReward) {
    const auto repair = Make<VKZDBOnlineStoreItemRepairKit>({.itemId = "repair", .customData = "{}"});
    const auto tuning = Make<VKZDBOnlineStoreItemTuningKit>({.itemId = "tuning", .customData = "{}"});
    const auto store = Table({repair, tuning});
    VKZDBOnlineInventoryItemsTable inventory;
    // Two units of one kit, the second with an advert's hash, one unit of another kit, and one
    // whose item isn't in the store.
    const InventoryItemInstance units[] = {
        {.ItemInstanceId = "1", .ItemId = "repair"},
        {.ItemInstanceId = "2",
         .ItemId = "repair",
         .CustomData = OrderedMap<std::string, std::string>{{"rewardHash", "abc"}}},
        {.ItemInstanceId = "3", .ItemId = "tuning"},
        {.ItemInstanceId = "4", .ItemId = "gone"},
    };
    for (const auto& unit : units)
        inventory.AddItem(VKZDBOnlineInventoryItem::CreateFromBackendInventoryItem(unit, store));

    EXPECT_EQ(inventory.GetCount(), 4);
    EXPECT_EQ(inventory.GetRepairKits().size(), 2u);
    EXPECT_EQ(inventory.GetTuningKits().size(), 1u);
    EXPECT_EQ(inventory.GetStoreItemInstanceCount(Asset<DBOnlineStoreItem>(repair)), 2);
    EXPECT_EQ(inventory.GetAnyInstanceOf(Asset<DBOnlineStoreItem>(tuning))->RemoteId, "3");
    // The unit of the unknown item is kept and counted, but has no store item, so code that reads
    // the table has to allow for that.
    EXPECT_FALSE(inventory.Items[3]->StoreItem);
    EXPECT_TRUE(inventory.ContainsRewardedItem("abc"));
    // Three of the units carry no hash, yet an empty one matches none of them.
    EXPECT_FALSE(inventory.ContainsRewardedItem(""));
    // Clearing also empties the separate list of repair kits, not just the items.
    inventory.ClearTable();
    EXPECT_TRUE(inventory.GetRepairKits().empty());
}

TEST_F(StoreTest, TheSmallestBundleThatCoversTheNeedIsOfferedWhateverTheOrder) {
    const auto store = Table({Bundle("500", "SC", 500, 25), Bundle("300", "SC", 300, 15), Bundle("200", "SC", 200, 10),
                              Bundle("50", "SC", 50, 3)});
    // The price is 150 and 50 are owned, so 100 are missing. The bundle of 50 is too small, and
    // 200 is the smallest that covers it, leaving 50 + 200 - 150 = 100. The table is listed from
    // large to small, so the first match would be wrong.
    const auto pick = ShopItemAlternative::FindBundle(store, 150, 50, "SC");
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->Bundle->RemoteId, "200");
    EXPECT_EQ(pick->Remainder, 100);
    // Even the largest bundle gives only 500, and bundles aren't combined to reach 1000.
    EXPECT_FALSE(ShopItemAlternative::FindBundle(store, 1000, 0, "SC"));
    EXPECT_FALSE(ShopItemAlternative::FindBundle(store, 10, 0, "HC"));
}

TEST_F(StoreTest, AMissingSoftBundleIsPaidWithHardCurrencyOrRealMoney) {
    const auto target = Priced("target", 400, 0);
    const auto store = Table({Bundle("sc300", "SC", 300, 20), Bundle("sc1000", "SC", 1000, 50),
                              Bundle("hc10", "HC", 10, 0, 99), Bundle("hc100", "HC", 100, 0, 899)});
    // The HC bundles cost real money, so they can be offered only while purchasing runs.
    StartPurchasing(store);

    // 250 SC are missing, which sc300 covers for 20 HC, leaving 50 SC. Only 10 HC are owned, so
    // hc10 is added: 10 + 10 - 20 leaves none.
    const auto realMoney = ShopItemAlternative::Find(target, 150, 10, store);
    ASSERT_TRUE(realMoney);
    EXPECT_EQ(realMoney->SCBundle->RemoteId, "sc300");
    EXPECT_EQ(realMoney->RemainingSC, 50);
    ASSERT_TRUE(realMoney->HCBundle);
    EXPECT_EQ(realMoney->HCBundle->RemoteId, "hc10");
    EXPECT_EQ(realMoney->RemainingHC, 0);

    // 25 HC pay the 20 for the SC bundle, so no second bundle is offered.
    const auto virtualOnly = ShopItemAlternative::Find(target, 150, 25, store);
    ASSERT_TRUE(virtualOnly);
    EXPECT_EQ(virtualOnly->SCBundle->RemoteId, "sc300");
    EXPECT_FALSE(virtualOnly->HCBundle);

    // An item without an SC or HC price has no alternative, as no bundle of currency could pay for
    // it.
    EXPECT_FALSE(ShopItemAlternative::Find(Priced("paid", 0, 0), 0, 0, store));
    // An HC price needs no SC bundle. With 15 of 60 HC owned, hc10 would reach only 25, so hc100
    // is chosen and 15 + 100 - 60 = 55 remain.
    const auto hcTarget = ShopItemAlternative::Find(Priced("gold", 0, 60), 0, 15, store);
    ASSERT_TRUE(hcTarget);
    EXPECT_EQ(hcTarget->HCBundle->RemoteId, "hc100");
    EXPECT_EQ(hcTarget->RemainingHC, 55);
}

} // namespace
} // namespace Orvo::VKZ
