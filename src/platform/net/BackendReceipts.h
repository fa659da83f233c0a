// What the backend is asked to check of a store's receipt, and what it answers: the catalog item that it granted.
// The purchase data and the signature go exactly as the store wrote them, since the signature covers those bytes.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

struct ReceiptRequest {
    std::string CurrencyCode;       ///< ISO 4217, as the store charged.
    std::int64_t PurchasePrice = 0; ///< In hundredths of the currency.
    std::string ReceiptJson;        ///< Google Play: the purchase data.
    std::string Signature;          ///< Google Play: the store's signature of the purchase data.
    std::string ReceiptData;        ///< App Store: the receipt payload.
};

struct ReceiptResult {
    std::string ItemId;        ///< The catalog item granted.
    std::string TransactionId; ///< The store's.
};

} // namespace Platform
