/*
 * Carries the store's operations between the game and the backend, each reporting through the
 * result object that its caller passes in. A catalog refresh fills the shared item table by way of
 * an event: every created item is announced, the handler adds it and compares the table's count
 * with _expectedStoreItems, and _storeReady then releases the waiting refresh. Purchases and
 * receipt validations go through the store module, while the custom bundle, one-time offer,
 * download and unlock calls run as named game functions. Init has to come before a refresh, since
 * it subscribes the handler that the refresh waits on.
 */
#include "career/store/StoreAspect.h"

#include "career/VKZBackendConstants.h"
#include "career/online/GameFunctionCall.h"
#include "career/store/DBOnlineStoreItemsTable.h"
#include "career/store/VKZDBOnlineStoreItemKits.h"
#include "db/VKZGameDBSystem.h"
#include "online/backend/BackendService.h"
#include "online/backend/BackendStoreModule.h"
#include "platform/assets/AssetStore.h"

namespace Orvo::VKZ {
namespace {

using Keys = VKZBackendConstants;

/// The store module of the backend service. Throws MissingReference when the online system has none.
std::shared_ptr<BackendStoreModule> StoreModule() {
    const Ref<BackendService> service = OnlineSystem::Instance()->GetService<BackendService>();
    std::shared_ptr<BackendStoreModule> module = service->GetModule<BackendStoreModule>();
    if (!module)
        throw MissingReference("The backend service has no store module");
    return module;
}

// A missing price comes back as 0, so from here on an item without a price in this currency looks
// the same as one priced at 0.
uint32_t PriceIn(const Platform::CatalogItem& item, std::string_view code) {
    const uint32_t* price = item.VirtualCurrencyPrices.TryGet(code);
    return price ? *price : 0;
}

StoreItemCreationData CreationData(const Platform::CatalogItem& item, const std::string& catalogVersion) {
    StoreItemCreationData data{.itemId = item.ItemId,
                               .displayName = item.DisplayName,
                               .description = item.Description,
                               .tags = item.Tags,
                               .catalogVersion = catalogVersion,
                               .scPrice = PriceIn(item, Keys::SC),
                               .hcPrice = PriceIn(item, Keys::HC),
                               .rmPrice = PriceIn(item, Keys::RM),
                               .imageURI = item.ItemImageUrl,
                               .customData = item.CustomData};
    // Bundle and container are separate optional parts of a catalog item. Each sets its flag and
    // lists only when present, and the flags later decide the item's class and the table's side
    // lists.
    if (item.Bundle) {
        data.isBundle = true;
        data.bundleItems = item.Bundle->Items;
        data.bundleCurrencies = item.Bundle->Currencies;
    }
    if (item.Container) {
        data.isContainer = true;
        data.containerItems = item.Container->Items;
        data.containerCurrencies = item.Container->Currencies;
    }
    return data;
}

bool Has(const std::vector<std::string>& tags, std::string_view tag) {
    return std::ranges::find(tags, tag) != tags.end();
}

/// Kits are items of their own classes; a bundle or a container never is one, and "repair" wins over "tuning".
Step<> CreateStoreItem(StoreItemCreationData data) {
    // This function is no coroutine: it hands back the step of the creation it chose. The tags are
    // read before `data` is moved, and each branch returns at once, so the data is moved a single
    // time.
    if (!data.isBundle && !data.isContainer && Has(data.tags, Keys::RepairKitTag))
        return DBOnlineStoreItem::CreateFromData<VKZDBOnlineStoreItemRepairKit>(std::move(data));
    if (!data.isBundle && !data.isContainer && Has(data.tags, Keys::TuningKitTag))
        return DBOnlineStoreItem::CreateFromData<VKZDBOnlineStoreItemTuningKit>(std::move(data));
    return DBOnlineStoreItem::CreateFromData<DBOnlineStoreItem>(std::move(data));
}

/// `failed` and `granted` are the two lines that the log gets, the first followed by the reason.
void Conclude(std::string_view failed, std::string_view granted, const ServiceOperationResult& outcome,
              AspectOperationResult& result) {
    // The outcome is read here, so callers must have awaited the service call first.
    result.Success = outcome.Success;
    if (!outcome.Success) {
        Log::Warning("{0} {1}", failed, outcome.Error ? outcome.Error->Reason : "no reason was given");
        // The backend's error is kept whole as the inner error, because the shop's actions look
        // into it to tell a refusal from a server that did not answer. Without a reason from the
        // service the inner error stays empty, and the shop then treats it as a plain failure.
        result.Error = AspectError{.InnerError = outcome.Error};
    } else {
        Log::Info("{0}", granted);
    }
}

} // namespace

REFLECT(InitCustomBundlePurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(DesiredItem);
    FIELD(SCBundleId);
    FIELD(HCBundleId);
}
REFLECT(InitCustomBundlePurchaseResponse, Velmora::BaseCallResponse) {
    FIELD(TransactionId);
}
REFLECT(ResolveCustomBundlePurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(TransactionId);
}
REFLECT(ConsumeUserOneTimeOfferArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
}
REFLECT(DownloadContentPurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
    FIELD(DeviceId);
}
REFLECT(ManufacturerUnlockPurchaseArguments, Velmora::BaseCallArguments) {
    FIELD(ItemId);
}
REFLECT(StoreAspect, AspectBase) {}
REFLECT(StoreAspectFactory, Velmora::AspectFactory<StoreAspect>) {}

Step<> StoreAspect::Init(Ref<OnlineSystem> system, std::shared_ptr<AspectOperationResult> result) {
    // Subscribed before the base's Init is awaited, so the handler is in place by the time the
    // aspect is in use.
    DBOnlineStoreItem::OnStoreItemReady.Add(this, &StoreAspect::DBOnlineStoreItemOnOnStoreItemReady);
    co_await AspectBase::Init(std::move(system), std::move(result));
}

Step<> StoreAspect::Uninit() {
    // Must name the same object and method as the Add in Init. It goes before the base's Uninit,
    // so an item that finishes loading during the teardown no longer reaches this aspect.
    DBOnlineStoreItem::OnStoreItemReady.Remove(this, &StoreAspect::DBOnlineStoreItemOnOnStoreItemReady);
    co_await AspectBase::Uninit();
}

// Runs once for each item that has finished loading, in whatever order they finish.
void StoreAspect::DBOnlineStoreItemOnOnStoreItemReady(Asset<DBOnlineStoreItem> item) {
    const Asset<DBOnlineStoreItemsTable>& table = GameDBSystem::Instance()->OnlineStoreItemsTable();
    table->AddItem(std::move(item));
    // Counted after the add: with 3 expected, the first two items leave the flag alone and the
    // third sets it. The handler only ever raises the flag; RefreshCatalogItems lowers it.
    if (table->GetCount() >= _expectedStoreItems)
        _storeReady = true;
}

Step<> StoreAspect::RefreshCatalogItems(std::string catalogVersion, std::shared_ptr<AspectOperationResult> result) {
    _storeReady = false;
    const auto catalog = std::make_shared<StoreItemListServiceOperationResult>();
    co_await StoreModule()->GetCatalogItems(catalogVersion, catalog);
    // Success without an item list counts as a failure too. The table has not been touched yet, so
    // a failed refresh leaves the items of the one before in place.
    if (!catalog->Success || !catalog->Items) {
        Log::Error("StoreAspect::RefreshCatalogItems() error: {0}", catalog->Error ? catalog->Error->Reason : "");
        result->Success = false;
        result->Error = AspectError{.InnerError = catalog->Error};
        co_return;
    }

    // The table, the expected count and the flag are all set before the first creation starts, as
    // an item may be ready at once. Left uncleared, 40 old items would meet an expected count of
    // 30 with the first new arrival, and the refresh would end too early.
    GameDBSystem::Instance()->OnlineStoreItemsTable()->ClearTable();
    _expectedStoreItems = static_cast<int>(catalog->Items->size());
    // An empty catalog raises no item event, so nothing else would set the flag and the wait below
    // would not end.
    _storeReady = _expectedStoreItems == 0;
    // The items load their pictures side by side, each on its own; the refresh ends when the last has come.
    for (const Platform::CatalogItem& item : *catalog->Items)
        m_System->StartStep(CreateStoreItem(CreationData(item, catalogVersion)));
    // Counts on one ready event for each catalog entry. The condition reads a member through
    // `this`, so the aspect has to outlive the wait.
    co_await WaitUntil([this] { return _storeReady; });
    // The pictures arrive in any order; the screens list the items as the catalog does, the same at every start.
    std::vector<std::string> order;
    order.reserve(catalog->Items->size());
    for (const Platform::CatalogItem& item : *catalog->Items)
        order.push_back(item.ItemId);
    // Has to follow the wait, because Reorder sorts just what the table holds at that moment; a
    // later arrival would be appended at the end.
    GameDBSystem::Instance()->OnlineStoreItemsTable()->Reorder(order);

    Log::Info("StoreAspect::RefreshCatalogItems() got {0} items",
              GameDBSystem::Instance()->OnlineStoreItemsTable()->GetCount());
    // The list has had its last use: `order` holds copies of the ids. It is dropped before the
    // asset store is asked to release what is unused.
    catalog->Items.reset();
    Assets().ReleaseUnused();
    result->Success = true;
}

// Buys one item at its price in the given currency. The item has to be set, since its id is read
// for the log on success.
Step<> StoreAspect::PurchaseItem(Asset<DBOnlineStoreItem> item, std::string Currency, std::string Catalog,
                                 std::shared_ptr<AspectOperationResult> result) {
    const auto purchase = std::make_shared<ServiceOperationResult>();
    co_await StoreModule()->PurchaseSingleItem(item, std::move(Currency), std::move(Catalog), purchase);
    if (!purchase->Success) {
        Log::Warning("StoreAspect::PurchaseItem() error: {0}",
                     purchase->Error ? purchase->Error->Reason : "no reason was given");
        result->Success = false;
        // The shop's purchase action reads the code in this inner error to tell missing funds and
        // an unknown item from other failures.
        result->Error = AspectError{.InnerError = purchase->Error};
        co_return;
    }
    // This method changes neither the item table nor the player's balances; success only passes on
    // the backend's answer.
    Log::Info("StoreAspect::PurchaseItem() success, should now have in inventory: {0}", item->RemoteId);
    result->Success = true;
}

// The receipt and its signature belong together and are passed on unchanged. The price is unsigned
// here but signed in ValidateApplePurchase, so code that serves both has to convert it.
Step<> StoreAspect::ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                               std::string signature, std::shared_ptr<AspectOperationResult> result) {
    const auto outcome = std::make_shared<ServiceOperationResult>();
    // The strings are moved away, while `outcome` is shared with the service call, so it can still
    // be read once the call is over.
    co_await StoreModule()->ValidateGooglePlayPurchase(std::move(currencyCode), price, std::move(receiptJSON),
                                                       std::move(signature), outcome);
    Conclude("StoreAspect::ValidateGooglePlayPurchase() error:",
             "StoreAspect::ValidateGooglePlayPurchase() success, purchased item should have been granted", *outcome,
             *result);
}

// Works as the Google Play variant does, but takes no separate signature.
Step<> StoreAspect::ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                          std::shared_ptr<AspectOperationResult> result) {
    const auto outcome = std::make_shared<ServiceOperationResult>();
    co_await StoreModule()->ValidateApplePurchase(std::move(currencyCode), price, std::move(receipt), outcome);
    Conclude("StoreAspect::ValidateApplePurchase() error:",
             "StoreAspect::ValidateApplePurchase() success, purchased item should have been granted", *outcome,
             *result);
}

// First half of buying a custom bundle: it registers the wanted item and the bundles, and gets the
// transaction id. The caller then takes the payment and passes the same id to
// ResolveCustomBundlePurchase.
Step<> StoreAspect::InitCustomBundlePurchase(std::string playerId, InitCustomBundlePurchaseArguments arguments,
                                             std::shared_ptr<StoreInitCustomBundlePurchaseOperationResult> result) {
    // The callback holds its own share of `result`, so the object is still there when the answer
    // arrives. The transaction id is copied out because the answer is only lent to the callback.
    co_await CallGameFunction<InitCustomBundlePurchaseArguments, InitCustomBundlePurchaseResponse>(
        std::move(playerId), std::string(Keys::InitCustomBundlePurchaseFunction), std::move(arguments), result,
        [result](const InitCustomBundlePurchaseResponse& answer) { result->TransactionId = answer.TransactionId; });
}

// Second half of the custom bundle purchase. The transaction id must be the one that
// InitCustomBundlePurchase delivered; no answer beyond success or error is read.
Step<> StoreAspect::ResolveCustomBundlePurchase(std::string playerId, ResolveCustomBundlePurchaseArguments arguments,
                                                std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ResolveCustomBundlePurchaseFunction),
                              std::move(arguments), result);
}

// ItemId is the offer's remote id, the same id that the catalog and the table use.
Step<> StoreAspect::MarkOneTimePurchaseBought(std::string playerId, ConsumeUserOneTimeOfferArguments arguments,
                                              std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ConsumeUserOneTimeOfferFunction),
                              std::move(arguments), result);
}

// Here ItemId is the name of a download key rather than a catalog id, and DeviceId says which
// device the download is bought for.
Step<> StoreAspect::DownloadContentPurchase(std::string playerId, DownloadContentPurchaseArguments arguments,
                                            std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::DownloadContentPurchase), std::move(arguments),
                              result);
}

// ItemId carries the name from the selected driver's id, not that of a store item. It is passed on
// as it comes, so an empty one is left to the server to judge.
Step<> StoreAspect::ManufacturerUnlockPurchase(std::string playerId, ManufacturerUnlockPurchaseArguments arguments,
                                               std::shared_ptr<AspectOperationResult> result) {
    co_await CallGameFunction(std::move(playerId), std::string(Keys::ManufacturerUnlockPurchase), std::move(arguments),
                              result);
}

} // namespace Orvo::VKZ
