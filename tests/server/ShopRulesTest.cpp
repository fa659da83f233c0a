// The shop's and the garage's rules on a store that keeps one player's records in memory, with the shipped catalog
// and economy.
#include "server/MemoryRecords.h"
#include "server/backend/ServerData.h"
#include "server/career/BikeStatus.h"
#include "server/career/ShopFunctions.h"
#include "server/career/ShopGoods.h"
#include "support/RuntimeTest.h"

#include <gmock/gmock.h>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

// Keeps the player's units in a plain vector, in the order they were granted, while currencies,
// the clock and the read-only and internal records come from the base. Sessions and statistics are
// stubs, so a rule that writes one reads nothing back, and these tests can't check either of them.
class MemoryShop final : public MemoryRecords<ShopStore> {
public:
    std::optional<std::int64_t> Statistic(const std::string&) override { return std::nullopt; }
    void SetStatistic(const std::string&, std::int64_t) override {}
    // Goes through GrantItemWithData so that both kinds of grant draw on one counter and no two
    // units share an instance id.
    void GrantItem(const std::string& catalogId) override { GrantItemWithData(catalogId, json::object()); }
    std::optional<SessionRow> FindSession(const std::string&) override { return std::nullopt; }
    std::string OpenSession(SessionRow) override { return {}; }
    void EndSession(const std::string&, const std::string&) override {}

    std::optional<OwnedItem> FindItem(const std::string& instanceId) override {
        const auto found = std::ranges::find(Items, instanceId, &OwnedItem::InstanceId);
        // Hands out a copy. A caller that changes it leaves the stored unit as it was.
        return found == Items.end() ? std::nullopt : std::optional(*found);
    }
    void ConsumeItem(const std::string& instanceId) override {
        // An unknown id removes nothing and raises no error, so a rule that has to refuse one must
        // look it up with FindItem first.
        std::erase_if(Items, [&](const OwnedItem& item) { return item.InstanceId == instanceId; });
    }
    void GrantItemWithData(const std::string& catalogId, const json& customData) override {
        // Ids run "i1", "i2" and so on. The counter never goes back when a unit is consumed, so a
        // used id can't come to mean a later unit.
        Items.push_back({"i" + std::to_string(++Granted), catalogId, customData});
    }
    // A catalog id without payments gets an empty list. The tests add to Receipts directly to play
    // the part of a validated payment.
    std::vector<std::string> ValidatedReceipts(const std::string& catalogId) override { return Receipts[catalogId]; }

    std::vector<std::string> CatalogIds() const {
        std::vector<std::string> ids;
        for (const OwnedItem& item : Items)
            ids.push_back(item.CatalogId);
        return ids;
    }
    // Throws when no bike has been written, so Wear or a rule that writes the record has to run
    // first.
    json Bike() const { return json::parse(ReadOnly.at("BikeStatus")); }

    std::vector<OwnedItem> Items;
    std::map<std::string, std::vector<std::string>> Receipts;
    int Granted = 0;
};

class ShopRules : public testing::Test {
public:
    // Prices and kit effects come from the shipped files, so the numbers expected below move with
    // that content. GoogleTest builds a new fixture for each test, and a change to Shipped or
    // Store ends with the test that made it.
    ShopRules()
        : Shipped(Economy::Load(Platform::BuildFolder() / "content/server/career")),
          Goods(ServerData(Platform::BuildFolder() / "content/server")) {}

    /// The instance id of a new unit.
    std::string Give(const std::string& catalogId) {
        Store.GrantItem(catalogId);
        // The new unit is the last one, because a grant appends to Items.
        return Store.Items.back().InstanceId;
    }
    // Takes strings only. A test that needs a malformed list calls UseItem itself.
    json Use(std::vector<std::string> ids) { return UseItem(Store, Shipped, Goods, {{"ItemIds", ids}}); }
    // Gives all components of a new bike the same integrity and replaces the bike stored before,
    // tuning included.
    void Wear(double integrity) {
        BikeStatus bike = BikeStatus::New(Shipped.BikeStats);
        for (ComponentStatus& component : bike.Components)
            component.Integrity = integrity;
        Store.ReadOnly["BikeStatus"] = bike.Write(Shipped.BikeStats);
    }
    /// A snapshot of everything the player has.
    std::string State() const {
        // Units are listed by catalog id, so their instance ids and custom data don't show, and
        // neither do Receipts or the clock. The json object sorts its keys, which lets two
        // snapshots be compared as text.
        return json{{"c", Store.Currencies}, {"r", Store.ReadOnly}, {"i", Store.CatalogIds()}, {"n", Store.Internal}}
            .dump();
    }

    Economy Shipped;
    Catalog Goods;
    MemoryShop Store;
};

TEST_F(ShopRules, TheShippedCatalogSellsEveryKitAtOnePrice) {
    // Six parts, four rarities and two kinds make 48 ids, from "repair_engine_common" to
    // "tuning_all_legendary".
    for (const char* part : {"engine", "brakes", "exhaust", "suspension", "tires", "all"})
        for (const char* rarity : {"common", "rare", "epic", "legendary"})
            for (const char* kind : {"repair", "tuning"}) {
                const CatalogItem* kit = Goods.Find("main", fmt::format("{}_{}_{}", kind, part, rarity));
                // Has to be an ASSERT, since the next lines dereference the kit.
                ASSERT_TRUE(kit) << kind << " " << part << " " << rarity;
                EXPECT_TRUE(HasTag(*kit, kind) && HasTag(*kit, part) && HasTag(*kit, rarity));
                const KitEffect effect = KitEffect::Of(*kit);
                // A repair kit must add integrity and a tuning kit must last some time. Making one
                // side a std::string compares the text; two char pointers would compare addresses.
                EXPECT_GT(kind == std::string("repair") ? effect.Integrity : effect.DurationSeconds, 0.0)
                    << kit->ItemId;
            }
    for (const CatalogItem& item : Goods.Items("main"))
        EXPECT_EQ(item.Prices.size(), 1u) << item.ItemId << " has one price";
}

TEST_F(ShopRules, KitsRepairAndTuneTheirPartsInOrderAndAreUsedUp) {
    Wear(0.5);
    const std::string engine = Give("repair_engine_rare");
    const std::string all = Give("repair_all_common");
    const std::string tuning = Give("tuning_tires_epic");
    const std::string kept = Give("repair_brakes_common");

    // The brakes get the "all" kit alone and go from 0.5 to 0.65. The engine gets that 0.15 as
    // well as its own kit and ends at 0.95.
    const json answer = Use({engine, all, tuning});
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    const json bike = Store.Bike();
    EXPECT_DOUBLE_EQ(bike["EngineStatus"]["IntegrityValue"], 0.95);
    EXPECT_DOUBLE_EQ(bike["BrakesStatus"]["IntegrityValue"], 0.65);
    EXPECT_EQ(bike["TiresStatus"]["TuningKitId"], "tuning_tires_epic");
    EXPECT_DOUBLE_EQ(bike["TiresStatus"]["TuningKitValue"], 0.99);
    // The expiry counts from the store's clock at the time of use, 7200 seconds on, so the clock
    // must stand still between the call and this check.
    EXPECT_EQ(bike["TiresStatus"]["TuningKitExpirationDate"], Store.Clock + 7200);
    EXPECT_EQ(Store.CatalogIds(), std::vector<std::string>{"repair_brakes_common"});
    // The catalog id alone would not show that the unit left is the one that was not listed.
    EXPECT_EQ(Store.Items[0].InstanceId, kept);

    EXPECT_EQ(Use({})["code"], 0) << "an empty list succeeds";
    const std::string legendary = Give("repair_all_legendary");
    // The suspension stands at 0.65 from the first list, and the legendary kit would carry it past
    // the top.
    Use({legendary});
    EXPECT_DOUBLE_EQ(Store.Bike()["SuspensionStatus"]["IntegrityValue"], 1.0) << "integrity stops at 1";
}

TEST_F(ShopRules, ARefusedListOfKitsChangesNothing) {
    Wear(0.5);
    const std::string kit = Give("repair_engine_common");
    const std::string bundle = Give("sc_500");
    const std::string before = State();
    // Four of the lists open with a good kit, so a rule that applied kits while still checking
    // would leave a repaired engine or a missing unit in State. They go wrong by a repeated id, an
    // unknown one, a unit that is no kit and a number. The last value is no list at all: its
    // parentheses keep it a string, where braces would make an array of one.
    for (const json& ids : {json{kit, kit}, json{kit, "nobody"}, json{kit, bundle}, json{kit, 7}, json("x")}) {
        const json answer = UseItem(Store, Shipped, Goods, {{"ItemIds", ids}});
        EXPECT_EQ(answer["code"], 31) << ids.dump();
        EXPECT_FALSE(answer["success"]);
        EXPECT_THAT(answer["message"].get<std::string>(), testing::HasSubstr("UseItem.ItemIds")) << ids.dump();
        EXPECT_EQ(State(), before) << ids.dump();
    }
    // The same call is refused with 35 while DeveloperAids is off and repairs the bike once it is
    // on.
    EXPECT_EQ(CheatRepairBike(Store, Shipped, json::object())["code"], 35);
    Shipped.DeveloperAids = true;
    EXPECT_EQ(CheatRepairBike(Store, Shipped, json::object())["code"], 0);
    EXPECT_DOUBLE_EQ(Store.Bike()["EngineStatus"]["IntegrityValue"], 1.0);
}

TEST_F(ShopRules, ACustomBundleIsResolvedOnceAndOnlyByAPaymentMadeForIt) {
    Store.Currencies = {{"SC", 150}, {"HC", 10}};
    // This receipt is older than the purchase, so that the first resolve below has a payment it
    // must not accept.
    Store.Receipts["hc_20"] = {"earlier"};
    const json init = InitCustomBundlePurchase(
        Store, Goods, {{"DesiredItem", "repair_all_rare"}, {"SCBundleId", "sc_1500"}, {"HCBundleId", "hc_20"}});
    ASSERT_EQ(init["code"], 0) << init.dump();
    const std::string transaction = init["TransactionId"];
    EXPECT_EQ(Store.Currencies["HC"], 10) << "the init charges nothing";

    const auto resolve = [&] { return ResolveCustomBundlePurchase(Store, Goods, {{"TransactionId", transaction}}); };
    // Taken after the init, whose own records are therefore part of what a refused resolve must
    // leave alone.
    const std::string unpaid = State();
    EXPECT_EQ(resolve()["code"], 30) << "a receipt validated before the init does not count";
    EXPECT_EQ(State(), unpaid);

    // Stands in for the payment's validation, which leaves a receipt and grants the currency. The
    // resolve grants no HC of its own; it spends what is there.
    Store.Receipts["hc_20"].push_back("paid");
    Store.Currencies["HC"] += 20; // what the validation granted
    const json resolved = resolve();
    ASSERT_EQ(resolved["code"], 0) << resolved.dump();
    EXPECT_EQ(Store.Currencies["HC"], 5) << "30 less the bundle's 25";
    // Leaves 450. The 150 held at first could not pay the kit's 1200, so the bundle's 1500 must
    // arrive before the kit is charged.
    EXPECT_EQ(Store.Currencies["SC"], 150 + 1500 - 1200);
    EXPECT_EQ(Store.CatalogIds(), std::vector<std::string>{"repair_all_rare"});

    const std::string bought = State();
    EXPECT_EQ(resolve()["code"], 30) << "a second resolve buys nothing";
    EXPECT_EQ(State(), bought);

    // Both receipts were there before this init, and "paid" has already been used. The answer is
    // 30 and not 36 even though 450 SC would not buy the kit, so a missing payment is reported
    // ahead of a short balance.
    const json other = InitCustomBundlePurchase(
        Store, Goods, {{"DesiredItem", "repair_all_rare"}, {"SCBundleId", nullptr}, {"HCBundleId", "hc_20"}});
    EXPECT_EQ(ResolveCustomBundlePurchase(Store, Goods, {{"TransactionId", other["TransactionId"]}})["code"], 30)
        << "one payment resolves one purchase";
}

TEST_F(ShopRules, APaymentThatDoesNotCoverTheBundleChargesNothing) {
    Store.Currencies = {{"SC", 0}, {"HC", 0}};
    const json init = InitCustomBundlePurchase(
        Store, Goods, {{"DesiredItem", "tuning_all_legendary"}, {"SCBundleId", nullptr}, {"HCBundleId", "hc_20"}});
    // The receipt comes after the init and counts as payment, so what fails here is the price: 20
    // HC and no SC don't buy the kit.
    Store.Receipts["hc_20"] = {"paid"};
    Store.Currencies["HC"] = 20;
    const std::string before = State();
    EXPECT_EQ(ResolveCustomBundlePurchase(Store, Goods, {{"TransactionId", init["TransactionId"]}})["code"], 36);
    // The unchanged records also mean that the refusal does not mark the payment as used.
    EXPECT_EQ(State(), before);

    // Each row has one value that does not fit its field, and the message must name that field.
    // The last two rows leave SCBundleId out, which draws no complaint.
    const std::pair<json, const char*> refused[] = {
        {{{"DesiredItem", "hc_60"}, {"SCBundleId", nullptr}, {"HCBundleId", "hc_20"}}, "DesiredItem"},
        {{{"DesiredItem", "repair_all_rare"}, {"SCBundleId", "hc_60"}, {"HCBundleId", "hc_20"}}, "SCBundleId"},
        {{{"DesiredItem", "repair_all_rare"}, {"HCBundleId", "sc_500"}}, "HCBundleId"},
        {{{"DesiredItem", "ghost"}, {"HCBundleId", "hc_20"}}, "DesiredItem"},
    };
    for (const auto& [args, field] : refused) {
        const json answer = InitCustomBundlePurchase(Store, Goods, args);
        EXPECT_EQ(answer["code"], 31) << args.dump();
        EXPECT_THAT(answer["message"].get<std::string>(), testing::HasSubstr(field));
    }
    // An id that names no purchase is a bad argument, 31, while a known purchase without its
    // payment gives 30.
    EXPECT_EQ(ResolveCustomBundlePurchase(Store, Goods, {{"TransactionId", "CB-0-9"}})["code"], 31);
    EXPECT_EQ(State(), before);
}

TEST_F(ShopRules, OffersDownloadsAndUnlocksArePaidOnce) {
    // Exactly enough for one download and one unlock. If a repeated call charged again, a later
    // one would run short.
    Store.Currencies = {{"HC", Shipped.DownloadHcPrice + Shipped.ManufacturerUnlockHcPrice}};
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(ConsumeUserOneTimeOffer(Store, Goods, {{"ItemId", "starter_pack"}})["code"], 0);
    // One entry after two calls: the repeat succeeds without being listed twice.
    EXPECT_EQ(json::parse(Store.ReadOnly["OneTimePurchases"])["PurchasedItems"], json({"starter_pack"}));
    EXPECT_EQ(ConsumeUserOneTimeOffer(Store, Goods, {{"ItemId", "sc_500"}})["code"], 31);

    const json download = {{"ItemId", "Valcorra"}, {"DeviceId", "phone"}};
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(DownloadContentPurchase(Store, Shipped, download)["code"], 0);
    EXPECT_EQ(json::parse(Store.ReadOnly["PerDeviceData"])["Map"]["phone"]["DownloadedKeys"], json({"Valcorra"}));
    // Two download calls have taken the price once, and what is left is just the unlock's.
    EXPECT_EQ(Store.Currencies["HC"], Shipped.ManufacturerUnlockHcPrice);
    // A free key must cost nothing even on a new device; any charge here would leave too little
    // for the unlock that follows.
    EXPECT_EQ(DownloadContentPurchase(Store, Shipped,
                                      {{"ItemId", Shipped.FreeDownloadKeys.at(0)}, {"DeviceId", "tab"}})["code"],
              0);

    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(ManufacturerUnlockPurchase(Store, Shipped, {{"ItemId", "kazemori"}})["code"], 0);
    EXPECT_EQ(json::parse(Store.ReadOnly["UnlockedDriversData"])["Ids"], json({"kazemori"}));
    EXPECT_EQ(Store.Currencies["HC"], 0);

    const std::string broke = State();
    // With nothing left, a known name gives 36 and an unknown one 31, so the name is judged before
    // the balance.
    EXPECT_EQ(ManufacturerUnlockPurchase(Store, Shipped, {{"ItemId", "solavega"}})["code"], 36);
    EXPECT_EQ(ManufacturerUnlockPurchase(Store, Shipped, {{"ItemId", "NoSuchMaker"}})["code"], 31);
    EXPECT_EQ(DownloadContentPurchase(Store, Shipped, {{"ItemId", "Skarven"}, {"DeviceId", "phone"}})["code"], 36);
    EXPECT_EQ(State(), broke);
}

TEST_F(ShopRules, AnAdvertPaysWhatItPromisedOnceAHash) {
    // The grant's arguments carry no device, so a download goes to the one in this record. The
    // value is JSON text, hence the dump, which puts quotes around the name.
    Store.Internal[InternalKeys::LastLoginDevice] = json("phone").dump();
    const auto grant = [&](const char* item, const char* type, const char* hash) {
        return GrantAdvertReward(Store, Shipped, Goods,
                                 {{"playerId", "P1"}, {"itemId", item}, {"rewardType", type}, {"rewardHash", hash}});
    };
    const char* hash = "0123456789abcdef0123456789abcdef";
    ASSERT_EQ(grant("ad_repair_all", "InventoryItem", hash)["code"], 0);
    // The repeat answers 0 like the first call, so the sender can't tell them apart; the item
    // count does.
    EXPECT_EQ(grant("ad_repair_all", "InventoryItem", hash)["code"], 0);
    ASSERT_EQ(Store.Items.size(), 1u) << "a hash pays once";
    EXPECT_EQ(Store.Items[0].CustomData, json({{"rewardHash", hash}}));

    // The calls from here on bring hashes of their own. With the first one again, they would get
    // the repeat's 0 and prove nothing about the item or the type.
    EXPECT_EQ(grant("repair_engine_common", "InventoryItem", "11111111111111111111111111111111")["code"], 31)
        << "only an item tagged \"ads\"";
    EXPECT_EQ(grant("ad_repair_all", "Coins", "22222222222222222222222222222222")["code"], 31);
    EXPECT_EQ(grant("ad_repair_all", "InventoryItem", "not a hash")["code"], 31);

    EXPECT_EQ(grant("NoSuchMaker", "ManufacturerUnlock", "55555555555555555555555555555555")["code"], 31)
        << "only a rider of the game's";
    EXPECT_EQ(grant("thornby", "ManufacturerUnlock", "33333333333333333333333333333333")["code"], 0);
    EXPECT_EQ(json::parse(Store.ReadOnly["UnlockedDriversData"])["Ids"], json({"thornby"}));
    EXPECT_EQ(grant("Skarven", "Download", "44444444444444444444444444444444")["code"], 0);
    EXPECT_EQ(json::parse(Store.ReadOnly["PerDeviceData"])["Map"]["phone"]["DownloadedKeys"], json({"Skarven"}));
    // The unlock and the download went to their own records and put no unit in the inventory.
    EXPECT_EQ(Store.Items.size(), 1u);
}

} // namespace
} // namespace Orvo::Server::Career
