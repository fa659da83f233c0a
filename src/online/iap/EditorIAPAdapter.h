// The adapter of the development store, which takes no money: every purchase counts as a success at once, and the
// backend grants nothing.
#pragma once

#include "online/iap/VKZIAPAdapter.h"

namespace Orvo::VKZ {

class EditorIAPAdapter final : public VKZIAPAdapter {
public:
    EditorIAPAdapter() : VKZIAPAdapter(Purchasing::AppStore::Simulated, {}) {}

    Purchasing::PurchaseProcessingResult ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) override;

protected:
    /// Never called: a purchase of this store ends before any receipt would go to the backend.
    Step<> SendReceipt(std::shared_ptr<Purchasing::Product>, std::shared_ptr<AspectOperationResult>) override {
        co_return;
    }
};

} // namespace Orvo::VKZ
