/*
 * Keeps the purchases of two stores in the database and issues signed receipts for them that can
 * be checked later. Record stores an order with its receipt; the Verify methods check a receipt's
 * signature, take the order id from it and return the stored row, so account and price come from
 * the ledger and not from the text presented. Each store's key lives in store_keys, so receipts
 * stay valid across restarts. Everything after construction works inside the caller's transaction.
 */
#include "server/store/StoreLedger.h"

#include "server/backend/Database.h"
#include "server/backend/JsonText.h"
#include "server/backend/Random.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Orvo::Server {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t KeyBytes = 32;

std::string Base64(std::string_view bytes) {
    // Four characters for each begun group of three bytes: 32 bytes give 4 * (34 / 3) = 44. The
    // null that EVP_EncodeBlock adds falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

/// None for text that is not Base64.
std::optional<std::string> FromBase64(std::string_view text) {
    // Encoded text comes in whole groups of four characters; empty text is refused as well.
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as decoded bytes. "TQ==" reports 3, and taking off 2 leaves
    // the single byte "M".
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

// Uses the first 17 characters, so RandomId must give at least that many for full groups:
// "12345678901234567" becomes "GPA.1234-5678-9012-34567".
std::string GoogleOrderId() {
    const std::string digits = RandomId(10);
    return fmt::format("GPA.{0}-{1}-{2}-{3}", digits.substr(0, 4), digits.substr(4, 4), digits.substr(8, 4),
                       digits.substr(12, 5));
}

} // namespace

// The names are stored in both tables and written into receipts, so changing one would cut the
// store off from its existing key and orders.
std::string_view NameOf(StoreKind store) {
    return store == StoreKind::GooglePlay ? "GooglePlay" : "AppleAppStore";
}

// An order id need only be unique within its store. The index serves the searches for an account's
// unfinished orders.
StoreLedger::StoreLedger(Database& database) {
    database.Execute(R"(
        CREATE TABLE IF NOT EXISTS store_keys (
            store TEXT PRIMARY KEY,
            key TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS store_orders (
            store TEXT NOT NULL,
            order_id TEXT NOT NULL,
            transaction_id TEXT NOT NULL,
            account TEXT NOT NULL,
            product_id TEXT NOT NULL,
            price INTEGER NOT NULL,
            currency TEXT NOT NULL,
            purchase_time INTEGER NOT NULL,
            finished INTEGER NOT NULL DEFAULT 0,
            receipt TEXT NOT NULL,
            PRIMARY KEY (store, order_id));
        CREATE INDEX IF NOT EXISTS store_orders_of_account ON store_orders (store, account, finished);
    )");
}

// Builds ids and receipt in the store's own shape, then inserts the row. A repeated order id fails
// on the primary key instead of overwriting the earlier order.
StoreLedger::Order StoreLedger::Record(Transaction& tx, StoreKind store, const std::string& account,
                                       const std::string& productId, std::int64_t priceHundredths,
                                       const std::string& currency, std::int64_t nowMs) {
    Order order{.Account = account,
                .ProductId = productId,
                .PriceHundredths = priceHundredths,
                .Currency = currency,
                .PurchaseTimeMs = nowMs};
    if (store == StoreKind::GooglePlay) {
        order.OrderId = GoogleOrderId();
        order.TransactionId = RandomHex(24);
        // The signature covers this exact text, so it must travel unchanged: parsing it and
        // dumping it again could alter the bytes and fail the check.
        const std::string purchaseData =
            Json{{"orderId", order.OrderId}, {"packageName", PackageName}, {"productId", productId},
                 {"purchaseTime", nowMs},    {"purchaseState", 0},         {"purchaseToken", order.TransactionId}}
                .dump();
        // The purchase data is a JSON string inside the payload, which is itself a string inside
        // the receipt, so a reader has to parse once per layer.
        const std::string payload = Json{{"json", purchaseData}, {"signature", Sign(tx, store, purchaseData)}}.dump();
        order.Receipt =
            Json{{"Store", NameOf(store)}, {"TransactionID", order.TransactionId}, {"Payload", payload}}.dump();
    } else {
        // Both ids are the same here, which lets VerifyAppleAppStore look the order up by the
        // transaction id in its receipt.
        order.OrderId = order.TransactionId = RandomId(8);
        const std::string body = Json{
            {"transactionId", order.TransactionId},
            {"productId", productId},
            {"purchaseDateMs", nowMs},
            {"bundleId",
             PackageName}}.dump();
        // The signature is over the body itself, not its Base64 form. Base64 has no dot, so the
        // first dot marks where the body ends.
        const std::string receiptData = Base64(body) + "." + Sign(tx, store, body);
        order.Receipt =
            Json{{"Store", NameOf(store)}, {"TransactionID", order.TransactionId}, {"Payload", receiptData}}.dump();
    }
    // `finished` is left to its default of 0, so a new order counts as unfinished until Finish is
    // called.
    tx.Prepare("INSERT INTO store_orders (store, order_id, transaction_id, account, product_id, price, currency, "
               "purchase_time, receipt) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .With(NameOf(store), order.OrderId, order.TransactionId, account, productId, priceHundredths, currency, nowMs,
              order.Receipt)
        .Run();
    return order;
}

std::vector<StoreLedger::Order> StoreLedger::Unfinished(Transaction& tx, StoreKind store, const std::string& account) {
    // Orders bought in the same millisecond come in the order they were inserted, by rowid.
    Statement rows = tx.Prepare("SELECT order_id FROM store_orders WHERE store = ?1 AND account = ?2 AND finished = 0 "
                                "ORDER BY purchase_time, rowid");
    rows.With(NameOf(store), account);
    std::vector<std::string> ids;
    while (rows.Next())
        ids.push_back(rows.Text(0));
    std::vector<Order> orders;
    // Find cannot come back empty here, as the ids were just read in the same transaction.
    for (const std::string& id : ids)
        orders.push_back(*Find(tx, store, id));
    return orders;
}

// The table does not forbid several unfinished orders of one product; a single one is enough for
// true.
bool StoreLedger::HasUnfinished(Transaction& tx, StoreKind store, const std::string& account,
                                const std::string& productId) {
    Statement row = tx.Prepare("SELECT 1 FROM store_orders WHERE store = ?1 AND account = ?2 AND product_id = ?3 AND "
                               "finished = 0");
    row.With(NameOf(store), account, productId);
    return row.Next();
}

// The condition does not ask for finished = 0, so finishing an order again matches the same row.
// The account must match too, so one account cannot finish another's order.
bool StoreLedger::Finish(Transaction& tx, StoreKind store, const std::string& account,
                         const std::string& transactionId) {
    return tx.Prepare("UPDATE store_orders SET finished = 1 WHERE store = ?1 AND account = ?2 AND transaction_id = ?3")
               .With(NameOf(store), account, transactionId)
               .Run() > 0;
}

std::optional<StoreLedger::Order> StoreLedger::VerifyGooglePlay(Transaction& tx, std::string_view purchaseData,
                                                                std::string_view signature) {
    // The signature is checked on the raw text before any of it is parsed.
    if (!IsGenuine(tx, StoreKind::GooglePlay, purchaseData, signature))
        return std::nullopt;
    const std::optional<std::string> orderId = ReadGoogleOrderId(purchaseData);
    return orderId ? Find(tx, StoreKind::GooglePlay, *orderId) : std::nullopt;
}

// Body and signature arrive in one string, so it has to be taken apart before the check. A receipt
// that is malformed, wrongly signed or not in the ledger gives none.
std::optional<StoreLedger::Order> StoreLedger::VerifyAppleAppStore(Transaction& tx, std::string_view receiptData) {
    const std::optional<AppleReceipt> receipt = ReadAppleReceipt(receiptData);
    if (!receipt || !IsGenuine(tx, StoreKind::AppleAppStore, receipt->Body, receipt->Signature))
        return std::nullopt;
    return Find(tx, StoreKind::AppleAppStore, receipt->TransactionId);
}

// Only takes the text apart; the result proves nothing until IsGenuine has passed.
std::optional<StoreLedger::AppleReceipt> StoreLedger::ReadAppleReceipt(std::string_view receiptData) {
    const std::size_t dot = receiptData.find('.');
    if (dot == receiptData.npos)
        return std::nullopt;
    std::optional<std::string> body = FromBase64(receiptData.substr(0, dot));
    if (!body)
        return std::nullopt;
    // Text that nests too deeply becomes a null value and text that is not JSON a discarded one;
    // neither is an object, so the next test catches both. That test must ask is_object first,
    // because value() throws on anything else.
    const Json data = TooDeeplyNested(*body) ? Json() : Json::parse(*body, nullptr, false);
    if (!data.is_object() || !data.value("transactionId", Json()).is_string())
        return std::nullopt;
    return AppleReceipt{std::move(*body), std::string(receiptData.substr(dot + 1)), data["transactionId"]};
}

// Gives none for unreadable JSON and for an orderId that is missing or not a string.
std::optional<std::string> StoreLedger::ReadGoogleOrderId(std::string_view purchaseData) {
    const Json data = TooDeeplyNested(purchaseData) ? Json() : Json::parse(purchaseData, nullptr, false);
    if (!data.is_object() || !data.value("orderId", Json()).is_string())
        return std::nullopt;
    return data["orderId"].get<std::string>();
}

std::string StoreLedger::KeyOf(Transaction& tx, StoreKind store) {
    // The first call for a store creates its key. Later calls draw a random key as well, but the
    // conflict clause drops it and the select returns the stored one. Replacing the stored key
    // would invalidate every receipt signed with it.
    tx.Prepare("INSERT INTO store_keys (store, key) VALUES (?1, ?2) ON CONFLICT (store) DO NOTHING")
        .With(NameOf(store), RandomHex(KeyBytes))
        .Run();
    Statement key = tx.Prepare("SELECT key FROM store_keys WHERE store = ?1");
    key.With(NameOf(store));
    if (!key.Next())
        throw DatabaseError("The store has no signing key");
    return key.Text(0);
}

// The key's stored text serves as the HMAC key as it stands, without decoding. The 32-byte digest
// becomes 44 Base64 characters.
std::string StoreLedger::Sign(Transaction& tx, StoreKind store, std::string_view bytes) {
    const std::string key = KeyOf(tx, store);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
         bytes.size(), digest, &length);
    return Base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

// Compares the encoded texts, so a signature must match character for character, padding included.
bool StoreLedger::IsGenuine(Transaction& tx, StoreKind store, std::string_view bytes, std::string_view signature) {
    const std::string expected = Sign(tx, store, bytes);
    return signature.size() == expected.size() &&
           CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

// Returns finished orders too, so a caller that cares must look at Finished. The column numbers
// below follow the order of the select list and must change with it.
std::optional<StoreLedger::Order> StoreLedger::Find(Transaction& tx, StoreKind store, std::string_view orderId) {
    Statement row = tx.Prepare("SELECT order_id, transaction_id, account, product_id, price, currency, purchase_time, "
                               "finished, receipt FROM store_orders WHERE store = ?1 AND order_id = ?2");
    row.With(NameOf(store), orderId);
    if (!row.Next())
        return std::nullopt;
    return Order{.OrderId = row.Text(0),
                 .TransactionId = row.Text(1),
                 .Account = row.Text(2),
                 .ProductId = row.Text(3),
                 .PriceHundredths = row.Int(4),
                 .Currency = row.Text(5),
                 .PurchaseTimeMs = row.Int(6),
                 .Finished = row.Int(7) != 0,
                 .Receipt = row.Text(8)};
}

} // namespace Orvo::Server
