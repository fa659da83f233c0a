// The App Store adapter: a paid purchase's receipt payload goes to the backend, which checks it and grants the item;
// the purchase is then confirmed to the store, unless it never reached the backend.
#pragma once

#include "online/iap/StoreReceipts.h"
#include "online/iap/VKZIAPAdapter.h"

namespace Orvo::VKZ {

class AppleAppStoreIAPAdapter final : public VKZIAPAdapter {
public:
    using ApplePurchase = StoreReceipts::ApplePurchase;

    Step<> InitializePurchasing() override;
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override;

private:
    Step<> ValidatePurchase(std::shared_ptr<Purchasing::Product> product);
};

} // namespace Orvo::VKZ
