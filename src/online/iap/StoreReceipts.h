// The receipts that the stores hand over with a paid purchase, as the purchasing adapters read them. A receipt is
// {"Store", "TransactionID", "Payload"}; for Google Play the payload is itself JSON, {"json", "signature"}, and its
// "json" is the purchase data that the signature covers, kept exactly as found so that the backend can check it.
// Keys are read in any case, unknown ones are passed over, and a missing one leaves its field empty.
#pragma once

#include "core/Namespaces.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvo::VKZ::StoreReceipts {

/// Google Play's purchase data, read only to check that it is there.
struct JsonData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0; ///< Milliseconds since 1970.
    std::int32_t purchaseState = 0;
    std::string purchaseToken;
};

struct PayloadData {
    /// Throws DataError for text that is not such a record, or whose "json" is not purchase data.
    static PayloadData FromJson(std::string_view text);

    std::string json;
    std::string signature;
    StoreReceipts::JsonData JsonData;
};

struct GooglePurchase {
    /// The receipt, its payload and the payload's purchase data. Throws DataError at the first that fails.
    static GooglePurchase FromJson(std::string_view text);

    std::string Store;
    std::string TransactionID;
    std::string Payload;
    StoreReceipts::PayloadData PayloadData;
};

struct ApplePurchase {
    /// Throws DataError for text that is not such a record.
    static ApplePurchase FromJson(std::string_view text);

    std::string Store;
    std::string TransactionID;
    std::string Payload; ///< The store's receipt data, for the backend.
};

} // namespace Orvo::VKZ::StoreReceipts
