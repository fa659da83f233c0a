#include "online/iap/EditorIAPAdapter.h"

namespace Orvo::VKZ {

REFLECT(EditorIAPAdapter, VKZIAPAdapter) {}

Step<> EditorIAPAdapter::InitializePurchasing() {
    co_await VKZIAPAdapter::InitializePurchasing();
    InitPurchaseFromBuilder(Purchasing::ConfigurationBuilder::Instance(
        Purchasing::StandardPurchasingModule::Instance(Purchasing::AppStore::Simulated)));
}

Purchasing::PurchaseProcessingResult EditorIAPAdapter::ProcessPurchase(const Purchasing::PurchaseEventArgs&) {
    OnPurchaseSuccess();
    return Purchasing::PurchaseProcessingResult::Complete;
}

} // namespace Orvo::VKZ
