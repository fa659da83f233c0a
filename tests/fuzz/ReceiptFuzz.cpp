// Any bytes as a store's receipt, as the game reads it and as the backend does. The game refuses it with a DataError
// or gets a receipt whose purchase data is kept exactly and which reads the same once written again; the backend
// refuses it or finds in it what it signs.
#include "online/iap/StoreReceipts.h"
#include "platform/reflect/DataNode.h"
#include "platform/reflect/Values.h"
#include "server/store/StoreLedger.h"

#include <algorithm>
#include <cstdlib>

using namespace Orvo::VKZ::StoreReceipts;

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

/// Starts again from a sound receipt now and then, so that no corpus has to be kept.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    static const std::string sample =
        R"({"Store":"GooglePlay","TransactionID":"a1","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\",)"
        R"(\\\"productId\\\":\\\"hc_20\\\",\\\"purchaseTime\\\":1767000000000,\\\"purchaseState\\\":0}\",)"
        R"(\"signature\":\"c2lnbg==\"}"})";
    if (seed % 16 == 0 && sample.size() <= maxSize) {
        std::ranges::copy(sample, data);
        size = sample.size();
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const GooglePurchase purchase = GooglePurchase::FromJson(text);
        const GooglePurchase again = GooglePurchase::FromJson(Platform::ToJson(purchase));
        if (again.Payload != purchase.Payload || again.PayloadData.json != purchase.PayloadData.json ||
            again.PayloadData.JsonData.purchaseTime != purchase.PayloadData.JsonData.purchaseTime)
            std::abort();
    } catch (const Platform::DataError&) {
    }
    try {
        const ApplePurchase purchase = ApplePurchase::FromJson(text);
        if (ApplePurchase::FromJson(Platform::ToJson(purchase)).Payload != purchase.Payload)
            std::abort();
    } catch (const Platform::DataError&) {
    }
    using Orvo::Server::StoreLedger;
    if (const std::optional<StoreLedger::AppleReceipt> receipt = StoreLedger::ReadAppleReceipt(text))
        if (receipt->Signature.size() >= size) // it follows the body's dot
            std::abort();
    StoreLedger::ReadGoogleOrderId(text);
    return 0;
}
