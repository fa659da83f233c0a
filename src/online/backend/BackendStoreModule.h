// The backend's store: its catalog, the purchase of one catalog item with a virtual currency, and the backend's
// check of a real-money receipt of either device store, which grants what was bought. Each is one backend call; the
// module keeps nothing, and reads nothing of the items beyond what it passes on.
#pragma once

#include "online/backend/BackendModule.h"
#include "platform/net/BackendCatalog.h"
#include "platform/net/BackendReceipts.h"
#include "platform/reflect/Asset.h"

namespace Orvo::Velmora {

class DBOnlineStoreItem;

/// The catalog as the backend gave it; none when the read failed.
struct StoreItemListServiceOperationResult : ServiceOperationResult {
    std::optional<std::vector<Platform::CatalogItem>> Items;
};

class BackendStoreModule : public BackendBaseModule {
public:
    Step<> GetCatalogItems(std::string catalogName, std::shared_ptr<StoreItemListServiceOperationResult> result);
    /// Pays the larger of the item's two prices, which the game's choice of currency makes the one in `currency`.
    Step<> PurchaseSingleItem(Asset<DBOnlineStoreItem> item, std::string currency, std::string catalog,
                              std::shared_ptr<ServiceOperationResult> result);
    /// Has the backend check a Google Play purchase, which grants the item: the ISO currency, the price in
    /// hundredths, and the purchase data with its signature, as the store gave them.
    Step<> ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                      std::string signature, std::shared_ptr<ServiceOperationResult> result);
    /// The same for an App Store receipt payload.
    Step<> ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                 std::shared_ptr<ServiceOperationResult> result);

protected:
    Step<> OnInitialize() override { co_return; }
    Step<> OnUninitialize() override { co_return; }

private:
    Step<> Validate(bool google, Platform::ReceiptRequest request, std::shared_ptr<ServiceOperationResult> result);
};

} // namespace Orvo::Velmora
