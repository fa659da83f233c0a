// The game's door to the backend for everything that costs money or currency. So far it has the backend validate
// real-money receipts, which grants the bought item on the backend; the catalog, purchases with virtual currency and
// the shop's server functions join it with the shop.
#pragma once

#include "online/system/Aspect.h"

namespace Orvo::VKZ {

class StoreAspect : public Velmora::AspectBase {
public:
    /// The store's ISO currency, the price in hundredths, and the purchase data with its signature as the store gave
    /// them. A failure carries the store module's error as the inner error.
    virtual Step<> ValidateGooglePlayPurchase(std::string currencyCode, uint32_t price, std::string receiptJSON,
                                              std::string signature, std::shared_ptr<AspectOperationResult> result);
    /// The same for an App Store receipt payload.
    virtual Step<> ValidateApplePurchase(std::string currencyCode, int32_t price, std::string receipt,
                                         std::shared_ptr<AspectOperationResult> result);
};

class StoreAspectFactory final : public AspectFactory<StoreAspect> {};

} // namespace Orvo::VKZ
