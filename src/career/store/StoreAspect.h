// The game's one door to the backend for whatever costs currency: the catalog refresh into store items, purchases with
// virtual currency, the backend's check of real-money receipts, the custom bundle that sells a missing currency
// together with the item, one-time offers, content downloads and manufacturer unlocks. Every operation is a step that
// fills the result it is given; balances and items reach the device with the next user-info fetch.
#pragma once

#include "career/store/DBOnlineStoreItem.h"
#include "online/system/Aspect.h"
#include "online/system/CallRecords.h"

namespace Orvo::VKZ {

struct InitCustomBundlePurchaseArguments : Velmora::BaseCallArguments {
    std::string DesiredItem;
    std::optional<std::string> SCBundleId; ///< None when no soft currency is missing.
    std::string HCBundleId;
};
struct InitCustomBundlePurchaseResponse : Velmora::BaseCallResponse {
    std::string TransactionId;
};
struct ResolveCustomBundlePurchaseArguments : Velmora::BaseCallArguments {
    std::string TransactionId;
};
struct ConsumeUserOneTimeOfferArguments : Velmora::BaseCallArguments {
    std::string ItemId; ///< The offer's remote id.
};
struct DownloadContentPurchaseArguments : Velmora::BaseCallArguments {
    std::string ItemId; ///< The content key's name.
    std::string DeviceId;
};
struct ManufacturerUnlockPurchaseArguments : Velmora::BaseCallArguments {
    std::string ItemId; ///< The driver's id name.
};

class StoreAspect : public Velmora::AspectBase {
public:
    struct StoreInitCustomBundlePurchaseOperationResult : Velmora::AspectOperationResult {
        std::string TransactionId;
    };

    Step<> Init(Ref<Velmora::OnlineSystem> system, std::shared_ptr<Velmora::AspectOperationResult> result) override;
    Step<> Uninit() override;

    /// Replaces the store-items table with the catalog's items, in the order in which they finish loading; on a
    /// failure the table keeps its old items.
    Step<> RefreshCatalogItems(std::string catalogVersion, std::shared_ptr<Velmora::AspectOperationResult> result);
    /// Buys one item at the larger of its two prices. A refusal carries the store module's error inside (17 to 19).
    Step<> PurchaseItem(Asset<DBOnlineStoreItem> item, std::string Currency, std::string Catalog,
                        std::shared_ptr<Velmora::AspectOperationResult> result);

    /// The store's ISO currency, the price in hundredths, and the purchase data with its signature as the store gave
    /// them. A failure carries the store module's error as the inner error (20).
    virtual Step<> ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                              std::string signature,
                                              std::shared_ptr<Velmora::AspectOperationResult> result);
    /// The same for an App Store receipt payload.
    virtual Step<> ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                         std::shared_ptr<Velmora::AspectOperationResult> result);

    // The server functions. A refusal fails the result with the server's message.
    Step<> InitCustomBundlePurchase(std::string playerId, InitCustomBundlePurchaseArguments arguments,
                                    std::shared_ptr<StoreInitCustomBundlePurchaseOperationResult> result);
    Step<> ResolveCustomBundlePurchase(std::string playerId, ResolveCustomBundlePurchaseArguments arguments,
                                       std::shared_ptr<Velmora::AspectOperationResult> result);
    Step<> MarkOneTimePurchaseBought(std::string playerId, ConsumeUserOneTimeOfferArguments arguments,
                                     std::shared_ptr<Velmora::AspectOperationResult> result);
    Step<> DownloadContentPurchase(std::string playerId, DownloadContentPurchaseArguments arguments,
                                   std::shared_ptr<Velmora::AspectOperationResult> result);
    Step<> ManufacturerUnlockPurchase(std::string playerId, ManufacturerUnlockPurchaseArguments arguments,
                                      std::shared_ptr<Velmora::AspectOperationResult> result);

private:
    void DBOnlineStoreItemOnOnStoreItemReady(Asset<DBOnlineStoreItem> item);

    bool _storeReady = false;    ///< The refresh under way has all its items.
    int _expectedStoreItems = 0; ///< The number of catalog items that it waits for.
};

class StoreAspectFactory final : public Velmora::AspectFactory<StoreAspect> {};

} // namespace Orvo::VKZ
