/*
 * Applies kits to the bike, sells downloads, unlocks and bundles, and pays advert rewards, all
 * against one player's ShopStore. Progress lives in JSON records that a call reads, changes in
 * memory and writes back whole. Arguments and catalog items are checked first, then Charge runs,
 * then the goods are recorded or delivered, because Charge throws on a short balance. A custom
 * bundle takes two calls, joined by a transaction in the ledger.
 */
#include "server/career/ShopFunctions.h"

#include "server/backend/JsonText.h"
#include "server/career/BikeStatus.h"
#include "server/career/CallArguments.h"
#include "server/career/ShopGoods.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

constexpr size_t MaxItemsUsedAtOnce = 100;
constexpr size_t KeptBundlePurchases = 50; ///< Resolved ones beyond this are forgotten, oldest first.
constexpr size_t KeptRewardHashes = 500;

/// A read-only record of the caller's, as JSON; `fallback` when he has none or it does not parse.
json Record(ShopStore& store, const std::string& key, json fallback) {
    const std::optional<std::string> text = store.ReadOnlyData(key);
    json record = text ? ParseJson(*text) : json();
    return record.is_object() ? record : fallback;
}

// The internal-data counterpart of Record. The result is an object in every case, so callers can
// index it by key or call value() on it.
json Internal(ShopStore& store, const char* key) {
    const std::optional<std::string> text = store.InternalData(key);
    json record = text ? ParseJson(*text) : json();
    return record.is_object() ? record : json::object();
}

bool Contains(const json& list, const std::string& value) {
    return list.is_array() && std::ranges::find(list, json(value)) != list.end();
}

// Throws instead of returning a result, so a call must charge before it records or delivers what
// was bought. A balance equal to the amount is enough.
void Charge(ShopStore& store, const std::string& code, std::int64_t amount) {
    if (store.Currency(code) < amount)
        throw Refusal{CareerCode::InsufficientFunds,
                      fmt::format("{} {} are needed, and the player has {}", amount, code, store.Currency(code))};
    if (amount > 0)
        store.AddCurrency(code, -amount);
}

/// A bundle unpacks at once; anything else is one unit.
void Deliver(ShopStore& store, const CatalogItem& item) {
    if (!item.Bundle) {
        store.GrantItem(item.ItemId);
        return;
    }
    // Only one level is unpacked here: an item inside goes to GrantItem by its id, without being
    // looked up for a bundle of its own.
    for (const auto& [code, amount] : item.Bundle->Currencies)
        Pay(store, code, amount);
    for (const std::string& inside : item.Bundle->Items)
        store.GrantItem(inside);
}

// Finds the item or refuses the call, blaming the given argument. Fail must not return, as the
// last line dereferences the pointer.
const CatalogItem& Known(const Catalog& catalog, const Arguments& args, const char* field, const std::string& id) {
    const CatalogItem* item = catalog.Find(Catalog::DefaultVersion, id);
    if (!item)
        args.Fail(field, "names no item of the catalog: " + id);
    return *item;
}

// Unlocks and downloads, shared by the purchases and the advert grant.

bool IsUnlocked(ShopStore& store, const std::string& driverId) {
    return Contains(Record(store, "UnlockedDriversData", json{{"Ids", json::array()}})["Ids"], driverId);
}

// Appends without looking for a duplicate, so callers ask IsUnlocked first.
void Unlock(ShopStore& store, const std::string& driverId) {
    json record = Record(store, "UnlockedDriversData", json::object());
    if (!record["Ids"].is_array())
        record["Ids"] = json::array();
    record["Ids"].push_back(driverId);
    store.SetReadOnlyData("UnlockedDriversData", record.dump());
}

// Free keys count on each device. Other keys count only for the device they were recorded under,
// so a key bought on one device is still to be paid on a second.
bool IsDownloadable(ShopStore& store, const Economy& economy, const std::string& key, const std::string& device) {
    if (std::ranges::find(economy.FreeDownloadKeys, key) != economy.FreeDownloadKeys.end())
        return true;
    const json map = Record(store, "PerDeviceData", json::object());
    const json* keys = map.contains("Map") && map["Map"].is_object() && map["Map"].contains(device)
                           ? &map["Map"][device]["DownloadedKeys"]
                           : nullptr;
    return keys && Contains(*keys, key);
}

/// A free key needs no record: the client knows the free keys from its login.
void AddDownload(ShopStore& store, const Economy& economy, const std::string& key, const std::string& device) {
    if (IsDownloadable(store, economy, key, device))
        return;
    json map = Record(store, "PerDeviceData", json::object());
    if (!map["Map"].is_object())
        map["Map"] = json::object();
    json& entry = map["Map"][device];
    if (!entry.is_object() || !entry["DownloadedKeys"].is_array())
        entry = {{"DownloadedKeys", json::array()}};
    entry["DownloadedKeys"].push_back(key);
    store.SetReadOnlyData("PerDeviceData", map.dump());
}

// Custom bundles: a transaction remembers the receipts that were validated before it began, so that only a payment
// made for it resolves it, and the receipt that resolved it, so that one payment resolves one purchase.

struct BundleLedger {
    // The ledger is a copy in memory: changes reach the store only through Write, so a call that
    // ends before Write leaves the stored ledger as it was.
    static BundleLedger Read(ShopStore& store) { return {Internal(store, ShopKeys::CustomBundles)}; }
    void Write(ShopStore& store) const { store.SetInternalData(ShopKeys::CustomBundles, Root.dump()); }

    json& Transactions() {
        if (!Root["Transactions"].is_object())
            Root["Transactions"] = json::object();
        return Root["Transactions"];
    }
    // Open transactions carry no Receipt yet, so only resolved ones can claim a payment.
    bool IsReceiptUsed(const std::string& receipt) {
        return std::ranges::any_of(Transactions().items(),
                                   [&](const auto& entry) { return entry.value().value("Receipt", "") == receipt; });
    }
    /// Forgets the oldest resolved transactions beyond the number kept.
    void Prune() {
        // Open transactions are left out, so a purchase awaiting its payment is not dropped,
        // however old. Numbers rise with each init, so the sort puts the oldest first.
        std::vector<std::pair<std::int64_t, std::string>> resolved;
        for (const auto& [id, transaction] : Transactions().items())
            if (transaction.value("Resolved", false))
                resolved.emplace_back(transaction.value("Number", std::int64_t{0}), id);
        std::ranges::sort(resolved);
        // With 52 resolved and 50 kept, i = 0 sees 52 and i = 1 sees 51, so two are erased; i = 2
        // sees 50 and stops.
        for (size_t i = 0; resolved.size() - i > KeptBundlePurchases; ++i)
            Transactions().erase(resolved[i].second);
    }

    json Root;
};

} // namespace

// Works in two passes: the first checks each id and collects the kits, the second applies and
// consumes them. Checks belong in the first, before anything is consumed.
json UseItem(ShopStore& store, const Economy& economy, const Catalog& catalog, const json& args) {
    return Refusable([&] {
        const Arguments use(args, "UseItem");
        const std::vector<std::string> ids = use.Ids("ItemIds", MaxItemsUsedAtOnce);
        struct Kit {
            std::string InstanceId;
            const CatalogItem* Item;
            KitEffect Effect;
        };
        std::vector<Kit> kits;
        std::set<std::string> seen;
        for (const std::string& id : ids) {
            // A repeated id would pass FindItem both times, as nothing is consumed until the
            // second pass, and one instance would be applied twice.
            if (!seen.insert(id).second)
                use.Fail("ItemIds", "names " + id + " twice");
            const std::optional<OwnedItem> owned = store.FindItem(id);
            if (!owned)
                use.Fail("ItemIds", "names no item of this player: " + id);
            const CatalogItem* item = catalog.Find(Catalog::DefaultVersion, owned->CatalogId);
            // An item that the catalog lacks gets the default effect, neither repair nor tuning,
            // so the check below refuses it and Kit::Item is not null.
            const KitEffect effect = item ? KitEffect::Of(*item) : KitEffect();
            if (!effect.IsRepair && !effect.IsTuning)
                use.Fail("ItemIds", "names " + id + ", which is no repair or tuning kit");
            kits.push_back({id, item, effect});
        }

        // One status serves all the kits and is written once after the loop, so a later kit builds
        // on what an earlier one did to the same component.
        BikeStatus bike = BikeStatus::Read(store.ReadOnlyData("BikeStatus"), economy.BikeStats, store.Now());
        for (const Kit& kit : kits) {
            for (ComponentStatus* component : bike.Tagged(kit.Item->Tags)) {
                // The first pass left only repair or tuning kits, so the other branch is tuning.
                // Its end is rounded to a whole second: at 1000 with a duration of 90.5 it is
                // 1091.
                if (kit.Effect.IsRepair)
                    component->Repair(kit.Effect.Integrity);
                else
                    component->Tune(kit.Item->ItemId, kit.Effect.Tuning,
                                    store.Now() + std::llround(kit.Effect.DurationSeconds));
            }
            store.ConsumeItem(kit.InstanceId);
        }
        store.SetReadOnlyData("BikeStatus", bike.Write(economy.BikeStats));
        return Answer(CareerCode::None);
    });
}

json CheatRepairBike(ShopStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        if (!economy.DeveloperAids)
            return Answer(CareerCode::NotEnabled,
                          "CheatRepairBike is a developer aid, and this server has it switched off");
        // The object is discarded at once; the line matters only for what its constructor does
        // with the arguments.
        Arguments(args, "CheatRepairBike");
        BikeStatus bike = BikeStatus::Read(store.ReadOnlyData("BikeStatus"), economy.BikeStats, store.Now());
        for (ComponentStatus& component : bike.Components)
            component.Repair(1.0);
        store.SetReadOnlyData("BikeStatus", bike.Write(economy.BikeStats));
        return Answer(CareerCode::None);
    });
}

json InitCustomBundlePurchase(ShopStore& store, const Catalog& catalog, const json& args) {
    return Refusable([&] {
        const Arguments init(args, "InitCustomBundlePurchase");
        const std::string desired = init.Id("DesiredItem");
        const std::optional<std::string> scBundleId = init.OptionalId("SCBundleId");
        const std::string hcBundleId = init.Id("HCBundleId");

        // PriceOf also reports RM for an item with neither an SC nor an HC price, so an unpriced
        // item is refused here too.
        if (PriceOf(Known(catalog, init, "DesiredItem", desired)).first == "RM")
            init.Fail("DesiredItem", "costs real money, and is sold on its own: " + desired);
        const CatalogItem& hcBundle = Known(catalog, init, "HCBundleId", hcBundleId);
        if (PriceOf(hcBundle).first != "RM" || BundledAmount(hcBundle, "HC") == 0)
            init.Fail("HCBundleId", "is no hard-currency bundle sold for real money: " + hcBundleId);
        if (scBundleId) {
            const CatalogItem& scBundle = Known(catalog, init, "SCBundleId", *scBundleId);
            if (PriceOf(scBundle).first != "HC" || BundledAmount(scBundle, "SC") == 0)
                init.Fail("SCBundleId", "is no soft-currency bundle sold for hard currency: " + *scBundleId);
        }

        BundleLedger ledger = BundleLedger::Read(store);
        // The first purchase gets number 1: at time 1000 its id is CB-1000-1, and Next becomes 2.
        // The number keeps apart two purchases begun at the same time.
        const std::int64_t number = ledger.Root.value("Next", std::int64_t{1});
        const std::string id = fmt::format("CB-{}-{}", store.Now(), number);
        ledger.Root["Next"] = number + 1;
        // KnownReceipts is a snapshot of the receipts validated so far; resolving accepts only one
        // outside it. An absent soft bundle is stored as null, which the resolving call detects
        // with is_string.
        ledger.Transactions()[id] = {{"Number", number},
                                     {"DesiredItem", desired},
                                     {"SCBundleId", scBundleId ? json(*scBundleId) : json()},
                                     {"HCBundleId", hcBundleId},
                                     {"KnownReceipts", store.ValidatedReceipts(hcBundleId)},
                                     {"Resolved", false}};
        ledger.Prune();
        ledger.Write(store);

        json answer = Answer(CareerCode::None);
        answer["TransactionId"] = id;
        return answer;
    });
}

json ResolveCustomBundlePurchase(ShopStore& store, const Catalog& catalog, const json& args) {
    return Refusable([&] {
        const Arguments resolve(args, "ResolveCustomBundlePurchase");
        const std::string id = resolve.Id("TransactionId");
        BundleLedger ledger = BundleLedger::Read(store);
        // Asked before indexing, because indexing an unknown id would insert an entry for it.
        if (!ledger.Transactions().contains(id))
            resolve.Fail("TransactionId", "names no purchase of this player: " + id);
        json& transaction = ledger.Transactions()[id];
        if (transaction.value("Resolved", false))
            return Answer(CareerCode::GenericFailure, "This purchase has been resolved already");

        const std::string hcBundleId = transaction.value("HCBundleId", "");
        std::optional<std::string> receipt;
        // Takes the first receipt that is neither in the snapshot nor tied to another transaction.
        // If two purchases of one HC bundle are open and one receipt arrives, the first to be
        // resolved takes it and the other must wait for a second.
        for (const std::string& validated : store.ValidatedReceipts(hcBundleId))
            if (!Contains(transaction["KnownReceipts"], validated) && !ledger.IsReceiptUsed(validated)) {
                receipt = validated;
                break;
            }
        if (!receipt)
            return Answer(CareerCode::GenericFailure,
                          "No payment for " + hcBundleId + " has been validated since this purchase began");

        // The catalog may have changed since the init: an item that has gone refuses, and nothing is charged.
        const CatalogItem& desired = Known(catalog, resolve, "TransactionId", transaction.value("DesiredItem", ""));
        const CatalogItem* scBundle = nullptr;
        if (transaction["SCBundleId"].is_string())
            scBundle = &Known(catalog, resolve, "TransactionId", transaction["SCBundleId"].get<std::string>());

        // Every price is checked against what the balances will be before anything is charged.
        std::int64_t hc = store.Currency("HC");
        std::int64_t sc = store.Currency("SC");
        // With 100 HC and 50 SC, a soft bundle of 500 SC for 80 HC leaves 20 HC and 550 SC. An
        // item at 520 SC then fits; one at 30 HC would end at -10 and is refused.
        if (scBundle) {
            hc -= PriceOf(*scBundle).second;
            sc += BundledAmount(*scBundle, "SC");
        }
        const auto [code, price] = PriceOf(desired);
        (code == "HC" ? hc : sc) -= price;
        if (hc < 0 || sc < 0)
            return Answer(CareerCode::InsufficientFunds,
                          "The validated payment and the balances do not cover the bundle and the item");

        // The soft bundle is delivered before the item is charged, because Charge reads the stored
        // balance, which gains the bundle's SC only through Deliver.
        if (scBundle) {
            Charge(store, "HC", PriceOf(*scBundle).second);
            Deliver(store, *scBundle);
        }
        Charge(store, code, price);
        Deliver(store, desired);
        // Both fields are needed: Resolved stops a second call for this transaction, and Receipt
        // stops another transaction from using the same payment.
        transaction["Resolved"] = true;
        transaction["Receipt"] = *receipt;
        ledger.Write(store);
        return Answer(CareerCode::None);
    });
}

json ConsumeUserOneTimeOffer(ShopStore& store, const Catalog& catalog, const json& args) {
    return Refusable([&] {
        const Arguments consume(args, "ConsumeUserOneTimeOffer");
        const std::string id = consume.Id("ItemId");
        if (!HasTag(Known(catalog, consume, "ItemId", id), "onetime"))
            consume.Fail("ItemId", "is no one-time offer: " + id);
        json record = Record(store, "OneTimePurchases", json::object());
        if (!record["PurchasedItems"].is_array())
            record["PurchasedItems"] = json::array();
        // A repeated call finds the id and succeeds without writing the record again.
        if (!Contains(record["PurchasedItems"], id)) {
            record["PurchasedItems"].push_back(id);
            store.SetReadOnlyData("OneTimePurchases", record.dump());
        }
        return Answer(CareerCode::None);
    });
}

json DownloadContentPurchase(ShopStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        const Arguments purchase(args, "DownloadContentPurchase");
        const std::string key = purchase.Id("ItemId");
        const std::string device = purchase.Id("DeviceId");
        // A free key, or one already recorded for this device, skips the charge and still
        // succeeds. Otherwise Charge comes first, so a short balance ends the call before the key
        // is recorded.
        if (!IsDownloadable(store, economy, key, device)) {
            Charge(store, "HC", economy.DownloadHcPrice);
            AddDownload(store, economy, key, device);
        }
        return Answer(CareerCode::None);
    });
}

json ManufacturerUnlockPurchase(ShopStore& store, const Economy& economy, const json& args) {
    return Refusable([&] {
        const Arguments purchase(args, "ManufacturerUnlockPurchase");
        const std::string driver = purchase.Id("ItemId");
        if (!economy.Riders.contains(driver))
            purchase.Fail("ItemId", "names no rider of the game's: " + driver);
        // Without this test a repeated call would charge again and list the driver twice.
        if (!IsUnlocked(store, driver)) {
            Charge(store, "HC", economy.ManufacturerUnlockHcPrice);
            Unlock(store, driver);
        }
        return Answer(CareerCode::None);
    });
}

// The hash is stored only after the reward is given. A refused grant leaves before that, so the
// same hash can be tried again.
json GrantAdvertReward(ShopStore& store, const Economy& economy, const Catalog& catalog, const json& args) {
    return Refusable([&] {
        const Arguments grant(args, "AdvertGrant");
        grant.Id("playerId"); // The stand-in has found the player by it already.
        const std::string item = grant.Id("itemId");
        const std::string type = grant.Id("rewardType");
        const std::string hash = grant.Id("rewardHash");
        // Repeats are found by exact text, so the same digits in upper case would otherwise pass
        // for another advert.
        if (hash.size() != 32 ||
            !std::ranges::all_of(hash, [](char c) { return std::isxdigit(c) && !std::isupper(c); }))
            grant.Fail("rewardHash", "must be 32 lower-case hexadecimal digits");

        json paid = Internal(store, ShopKeys::AdvertRewards);
        if (!paid["Hashes"].is_array())
            paid["Hashes"] = json::array();
        // Answers with None, as after a first payment, so a repeated report is no error.
        if (Contains(paid["Hashes"], hash))
            return Answer(CareerCode::None, "This advert has paid already");

        if (type == "InventoryItem") {
            if (!HasTag(Known(catalog, grant, "itemId", item), "ads"))
                grant.Fail("itemId", "cannot be earned by an advert: " + item);
            store.GrantItemWithData(item, {{"rewardHash", hash}});
        } else if (type == "ManufacturerUnlock") {
            if (!economy.Riders.contains(item))
                grant.Fail("itemId", "names no rider of the game's: " + item);
            if (!IsUnlocked(store, item))
                Unlock(store, item);
        } else if (type == "Download") {
            // The advert's arguments name no device, so the key goes to the one stored as the last
            // login's.
            const std::optional<std::string> device = TextOf(store.InternalData(InternalKeys::LastLoginDevice));
            if (!device)
                return Answer(CareerCode::GenericFailure, "No device of this player has logged in");
            AddDownload(store, economy, item, *device);
        } else {
            grant.Fail("rewardType", "must be \"InventoryItem\", \"ManufacturerUnlock\" or \"Download\"");
        }

        paid["Hashes"].push_back(hash);
        // Each grant adds one hash at the end, so dropping the front one, the oldest, is enough:
        // 501 becomes 500.
        if (paid["Hashes"].size() > KeptRewardHashes)
            paid["Hashes"].erase(paid["Hashes"].begin());
        store.SetInternalData(ShopKeys::AdvertRewards, paid.dump());
        return Answer(CareerCode::None);
    });
}

} // namespace Orvo::Server::Career
