/*
 * Decodes store receipts by field name, one layer of JSON at a time, each nested layer being a
 * string inside the one around it.
 */
#include "online/iap/StoreReceipts.h"

#include "platform/reflect/Reflect.h"
#include "platform/reflect/Values.h"

namespace Orvo::VKZ::StoreReceipts {

REFLECT(JsonData) {
    FIELD(orderId);
    FIELD(packageName);
    FIELD(productId);
    FIELD(purchaseTime);
    FIELD(purchaseState);
    FIELD(purchaseToken);
}
// JsonData is not listed here, because FromJson fills it from the text in json.
REFLECT(PayloadData) {
    FIELD(json);
    FIELD(signature);
}
REFLECT(GooglePurchase) {
    FIELD(Store);
    FIELD(TransactionID);
    FIELD(Payload);
}
REFLECT(ApplePurchase) {
    FIELD(Store);
    FIELD(TransactionID);
    FIELD(Payload);
}

PayloadData PayloadData::FromJson(std::string_view text) {
    PayloadData payload;
    Platform::FromJson(text, payload);
    Platform::FromJson(payload.json, payload.JsonData);
    return payload;
}

GooglePurchase GooglePurchase::FromJson(std::string_view text) {
    GooglePurchase purchase;
    Platform::FromJson(text, purchase);
    // An unreadable payload throws here, so no half-read purchase is returned.
    purchase.PayloadData = PayloadData::FromJson(purchase.Payload);
    return purchase;
}

// The payload stays undecoded text, unlike Google Play's.
ApplePurchase ApplePurchase::FromJson(std::string_view text) {
    ApplePurchase purchase;
    Platform::FromJson(text, purchase);
    return purchase;
}

} // namespace Orvo::VKZ::StoreReceipts
