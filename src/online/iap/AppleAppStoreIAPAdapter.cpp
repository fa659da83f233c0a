#include "online/iap/AppleAppStoreIAPAdapter.h"

#include "career/store/StoreAspect.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

REFLECT(AppleAppStoreIAPAdapter, VKZIAPAdapter) {}

Step<> AppleAppStoreIAPAdapter::InitializePurchasing() {
    co_await VKZIAPAdapter::InitializePurchasing();
    InitPurchaseFromBuilder(Purchasing::ConfigurationBuilder::Instance(
        Purchasing::StandardPurchasingModule::Instance(Purchasing::AppStore::AppleAppStore)));
}

Purchasing::PurchaseProcessingResult
AppleAppStoreIAPAdapter::ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) {
    if (!CanValidate(purchaseEvent.PurchasedProduct))
        return Purchasing::PurchaseProcessingResult::Complete;
    StartStep(ValidatePurchase(purchaseEvent.PurchasedProduct));
    return Purchasing::PurchaseProcessingResult::Pending;
}

Step<> AppleAppStoreIAPAdapter::ValidatePurchase(std::shared_ptr<Purchasing::Product> product) {
    Log::Info("[IAPSystem] Processing transaction: {0}", product->TransactionID);
    ApplePurchase receipt;
    try {
        receipt = ApplePurchase::FromJson(product->Receipt);
    } catch (const DataError& error) {
        Log::Warning("[IAPSystem] The receipt of transaction {0} cannot be read, so it stays pending: {1}",
                     product->TransactionID, error.what());
        OnPurchaseFailed();
        co_return;
    }
    const Ref<StoreAspect> store = VKZOnlineSystem::Instance()->GetAspect<StoreAspect>();
    const auto result = std::make_shared<AspectOperationResult>();
    const auto price = static_cast<int32_t>(product->Metadata.LocalizedPrice.TimesTruncated(100));
    co_await store->ValidateApplePurchase(product->Metadata.IsoCurrencyCode, price, receipt.Payload, result);
    ConcludeValidation(*product, *result, "[IAPSystem] ValidateApplePurchaseAsync: FAIL. Reason: '");
}

} // namespace Orvo::VKZ
