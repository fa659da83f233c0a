// The Google Play adapter: a paid purchase's receipt goes to the backend, which checks the purchase data against its
// signature and grants the item; the purchase is then confirmed to the store. One that never reached the backend
// stays pending in the store, which delivers it again at the next initialisation.
#pragma once

#include "online/iap/StoreReceipts.h"
#include "online/iap/VKZIAPAdapter.h"

namespace Orvo::VKZ {

class GooglePlayIAPAdapter final : public VKZIAPAdapter {
public:
    using GooglePurchase = StoreReceipts::GooglePurchase;
    using PayloadData = StoreReceipts::PayloadData;
    using JsonData = StoreReceipts::JsonData;

    GooglePlayIAPAdapter()
        : VKZIAPAdapter(Purchasing::AppStore::GooglePlay,
                        "[IAPSystem] ValidateGooglePlayPurchaseAsync: FAIL. Reason: '") {}

protected:
    Step<> SendReceipt(std::shared_ptr<Purchasing::Product> product,
                       std::shared_ptr<AspectOperationResult> result) override;
};

} // namespace Orvo::VKZ
