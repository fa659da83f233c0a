// The adapter of the development store, which takes no money: every purchase counts as a success at once, and the
// backend grants nothing.
#pragma once

#include "online/iap/VKZIAPAdapter.h"

namespace Orvo::VKZ {

class EditorIAPAdapter final : public VKZIAPAdapter {
public:
    Step<> InitializePurchasing() override;
    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override;
};

} // namespace Orvo::VKZ
