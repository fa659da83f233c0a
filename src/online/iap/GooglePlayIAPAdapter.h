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

    Step<> InitializePurchasing() override;
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override;

private:
    Step<> ValidatePurchase(std::shared_ptr<Purchasing::Product> product);
};

} // namespace Orvo::VKZ
