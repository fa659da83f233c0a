/*
 * Takes the payload out of the product's receipt and hands it, with currency and price, to the
 * store aspect, which receives the caller's result.
 */
#include "online/iap/AppleAppStoreIAPAdapter.h"

#include "career/store/StoreAspect.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

REFLECT(AppleAppStoreIAPAdapter, VKZIAPAdapter) {}

Step<> AppleAppStoreIAPAdapter::SendReceipt(std::shared_ptr<Purchasing::Product> product,
                                            std::shared_ptr<AspectOperationResult> result) {
    const ApplePurchase receipt = ApplePurchase::FromJson(product->Receipt);
    const Ref<StoreAspect> store = VKZOnlineSystem::Instance()->GetAspect<StoreAspect>();
    // In hundredths: 4.99 becomes 499, and further digits are cut, not rounded.
    const auto price = static_cast<int32_t>(product->Metadata.LocalizedPrice.TimesTruncated(100));
    co_await store->ValidateApplePurchase(product->Metadata.IsoCurrencyCode, price, receipt.Payload, result);
}

} // namespace Orvo::VKZ
