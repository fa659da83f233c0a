// The stores' own record of what each device account bought: the ledger of the Google Play and App Store stand-ins,
// kept in the backend's database beside the backend's tables, as the stores would keep it on their side. Each store
// signs what it sells with a key of its own, made at random on first use and never leaving the database; the backend
// checks a receipt against this ledger, which is why a receipt cannot be made up or altered.
//
// A purchase is paid when it is recorded, and stays unfinished (delivered again at each initialisation) until the
// device says that it is finished.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Server {

class Database;
class Transaction;

enum class StoreKind { GooglePlay, AppleAppStore };

class StoreLedger {
public:
    struct Order {
        std::string OrderId;
        std::string TransactionId; ///< Google Play's purchase token; the App Store's transaction id.
        std::string Account;       ///< The device's store account.
        std::string ProductId;
        std::int64_t PriceHundredths = 0;
        std::string Currency; ///< ISO 4217.
        std::int64_t PurchaseTimeMs = 0;
        bool Finished = false;
        std::string Receipt; ///< {"Store", "TransactionID", "Payload"}, as handed to the device.
    };

    static constexpr const char* PackageName = "com.orvo.vkz";

    explicit StoreLedger(Database& database);

    /// A paid, unfinished purchase.
    Order Record(Transaction& tx, StoreKind store, const std::string& account, const std::string& productId,
                 std::int64_t priceHundredths, const std::string& currency, std::int64_t nowMs);
    /// Oldest first.
    std::vector<Order> Unfinished(Transaction& tx, StoreKind store, const std::string& account);
    bool HasUnfinished(Transaction& tx, StoreKind store, const std::string& account, const std::string& productId);
    /// False when the account has no such purchase.
    bool Finish(Transaction& tx, StoreKind store, const std::string& account, const std::string& transactionId);

    /// The order that Google Play's purchase data names, when the signature is the store's own over exactly these
    /// bytes; none otherwise.
    std::optional<Order> VerifyGooglePlay(Transaction& tx, std::string_view purchaseData, std::string_view signature);
    /// The same for an App Store receipt payload.
    std::optional<Order> VerifyAppleAppStore(Transaction& tx, std::string_view receiptData);

    /// What the receipts say, before any signature is checked: none for text that is not such a receipt.
    struct AppleReceipt {
        std::string Body; ///< The signed bytes.
        std::string Signature;
        std::string TransactionId;
    };
    static std::optional<AppleReceipt> ReadAppleReceipt(std::string_view receiptData);
    /// The order id of Google Play's purchase data.
    static std::optional<std::string> ReadGoogleOrderId(std::string_view purchaseData);

private:
    std::string KeyOf(Transaction& tx, StoreKind store);
    std::string Sign(Transaction& tx, StoreKind store, std::string_view bytes);
    bool IsGenuine(Transaction& tx, StoreKind store, std::string_view bytes, std::string_view signature);
    std::optional<Order> Find(Transaction& tx, StoreKind store, std::string_view orderId);
};

std::string_view NameOf(StoreKind store);

} // namespace Orvo::Server
