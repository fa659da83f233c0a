/*
 * Takes the purchase data and its signature out of a product's receipt and has the backend
 * validate them, together with the price, into the caller's result.
 */
#include "online/iap/GooglePlayIAPAdapter.h"

#include "career/store/StoreAspect.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::VKZ {

REFLECT(GooglePlayIAPAdapter, VKZIAPAdapter) {}

Step<> GooglePlayIAPAdapter::SendReceipt(std::shared_ptr<Purchasing::Product> product,
                                         std::shared_ptr<AspectOperationResult> result) {
    const GooglePurchase receipt = GooglePurchase::FromJson(product->Receipt);
    const Ref<StoreAspect> store = VKZOnlineSystem::Instance()->GetAspect<StoreAspect>();
    // The price goes out as a whole number of hundredths, with the rest cut off: 4.99 becomes 499.
    const auto price = static_cast<uint32_t>(product->Metadata.LocalizedPrice.TimesTruncated(100));
    co_await store->ValidateGooglePlayPurchase(product->Metadata.IsoCurrencyCode, price, receipt.PayloadData.json,
                                               receipt.PayloadData.signature, result);
}

} // namespace Orvo::VKZ
