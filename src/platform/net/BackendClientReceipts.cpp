// The backend client's receipt calls: ValidateGooglePlayPurchase and ValidateIOSReceipt (server/backend/ReceiptRoutes).
#include "platform/net/BackendReceipts.h"
#include "platform/net/BackendWire.h"

namespace Platform {
namespace {

// ItemId is required: without it at() throws, and Wire::Send reports BadAnswer with NotJudged set,
// so an unreadable answer is not taken for a refused receipt. A missing TransactionId only gives
// empty text.
ReceiptResult ReadReceipt(const Wire::Json& result) {
    return {.ItemId = result.at("ItemId").get<std::string>(), .TransactionId = Wire::Text(result, "TransactionId")};
}

} // namespace

void BackendClient::ValidateGooglePlayReceipt(const ReceiptRequest& request, Done<ReceiptResult> done, Failed failed) {
    // ReceiptJson travels as one string, not as a nested object: parsing and writing it again
    // could change spacing or key order, and Signature would no longer match.
    Wire::Send<ReceiptResult>(*this, "ValidateGooglePlayPurchase",
                              {{"CurrencyCode", request.CurrencyCode},
                               {"PurchasePrice", request.PurchasePrice},
                               {"ReceiptJson", request.ReceiptJson},
                               {"Signature", request.Signature}},
                              Wire::Signed, ReadReceipt, std::move(done), std::move(failed));
}

void BackendClient::ValidateAppleReceipt(const ReceiptRequest& request, Done<ReceiptResult> done, Failed failed) {
    // ReceiptJson and Signature are not sent on this route. A price of 4.99 goes as 499.
    Wire::Send<ReceiptResult>(*this, "ValidateIOSReceipt",
                              {{"CurrencyCode", request.CurrencyCode},
                               {"PurchasePrice", request.PurchasePrice},
                               {"ReceiptData", request.ReceiptData}},
                              Wire::Signed, ReadReceipt, std::move(done), std::move(failed));
}

} // namespace Platform
