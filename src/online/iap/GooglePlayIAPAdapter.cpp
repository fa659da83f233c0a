#include "online/iap/GooglePlayIAPAdapter.h"

#include "career/store/StoreAspect.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

REFLECT(GooglePlayIAPAdapter, VKZIAPAdapter) {}

Step<> GooglePlayIAPAdapter::InitializePurchasing() {
    co_await VKZIAPAdapter::InitializePurchasing();
    InitPurchaseFromBuilder(Purchasing::ConfigurationBuilder::Instance(
        Purchasing::StandardPurchasingModule::Instance(Purchasing::AppStore::GooglePlay)));
}

Purchasing::PurchaseProcessingResult
GooglePlayIAPAdapter::ProcessPurchase(const Purchasing::PurchaseEventArgs& purchaseEvent) {
    if (!CanValidate(purchaseEvent.PurchasedProduct))
        return Purchasing::PurchaseProcessingResult::Complete;
    StartStep(ValidatePurchase(purchaseEvent.PurchasedProduct));
    return Purchasing::PurchaseProcessingResult::Pending;
}

Step<> GooglePlayIAPAdapter::ValidatePurchase(std::shared_ptr<Purchasing::Product> product) {
    Log::Info("[IAPSystem] Processing transaction: {0}", product->TransactionID);
    GooglePurchase receipt;
    try {
        receipt = GooglePurchase::FromJson(product->Receipt);
    } catch (const DataError& error) {
        Log::Warning("[IAPSystem] The receipt of transaction {0} cannot be read, so it stays pending: {1}",
                     product->TransactionID, error.what());
        OnPurchaseFailed();
        co_return;
    }
    const Ref<StoreAspect> store = VKZOnlineSystem::Instance()->GetAspect<StoreAspect>();
    const auto result = std::make_shared<AspectOperationResult>();
    const auto price = static_cast<uint32_t>(product->Metadata.LocalizedPrice.TimesTruncated(100));
    co_await store->ValidateGooglePlayPurchase(product->Metadata.IsoCurrencyCode, price, receipt.PayloadData.json,
                                               receipt.PayloadData.signature, result);
    ConcludeValidation(*product, *result, "[IAPSystem] ValidateGooglePlayPurchaseAsync: FAIL. Reason: '");
}

} // namespace Orvo::VKZ
