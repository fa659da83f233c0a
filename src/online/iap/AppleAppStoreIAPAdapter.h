// The App Store adapter: a paid purchase's receipt payload goes to the backend, which checks it and grants the item;
// the purchase is then confirmed to the store, unless it never reached the backend.
#pragma once

#include "online/iap/StoreReceipts.h"
#include "online/iap/VKZIAPAdapter.h"

namespace Orvo::VKZ {

class AppleAppStoreIAPAdapter final : public VKZIAPAdapter {
public:
    using ApplePurchase = StoreReceipts::ApplePurchase;

    AppleAppStoreIAPAdapter()
        : VKZIAPAdapter(Purchasing::AppStore::AppleAppStore,
                        "[IAPSystem] ValidateApplePurchaseAsync: FAIL. Reason: '") {}

protected:
    Step<> SendReceipt(std::shared_ptr<Purchasing::Product> product,
                       std::shared_ptr<AspectOperationResult> result) override;
};

} // namespace Orvo::VKZ
