/*
 * Turns a store's proof of purchase into catalog grants, at most once for each order. Both routes
 * bound the texts that the client sends, have the store ledger turn them into an order, and hand
 * that order to Redeem, which compares it with the claimed price and currency. A row in
 * validated_receipts, written before the grants and through the call's transaction, is what stops
 * a second payout. ValidatedReceipts reads the same table.
 */
#include "server/backend/ReceiptRoutes.h"

#include "server/backend/BackendError.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Catalog.h"
#include "server/store/StoreService.h"

#include <fmt/format.h>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;

// 64 × 1024 = 65,536 bytes, counted for each text by itself.
constexpr std::size_t MaxReceiptBytes = 64u << 10;

// The size is in bytes, not characters, and is checked before the ledger has to work on the text.
std::string Bounded(const Arguments& body, std::string_view name) {
    std::string text = body.Text(name);
    if (text.empty() || text.size() > MaxReceiptBytes)
        body.Refuse(name, fmt::format("must have 1 to {0} bytes", MaxReceiptBytes));
    return text;
}

/// Checks what the game says it paid against what the store charged, then grants once.
Json Redeem(BackendServer::Call& call, BackendServer& backend, const Catalog& catalog, StoreKind store,
            const StoreLedger::Order& order) {
    // Prices are whole hundredths: a charge of 4.99 is held as 499, and the caller must send 499.
    // Every check above the insert throws before this function has written anything.
    const std::string currency = call.Body.Text("CurrencyCode");
    const std::int64_t price = call.Body.Int("PurchasePrice");
    if (currency != order.Currency)
        throw BackendError(BackendCode::InvalidReceipt,
                           fmt::format("CurrencyCode: the store charged in {0}, not {1}", order.Currency, currency));
    if (price != order.PriceHundredths)
        throw BackendError(BackendCode::InvalidReceipt,
                           fmt::format("PurchasePrice: the store charged {0}, not {1}", order.PriceHundredths, price));
    // The item follows from the store's order, not from a field of the request, so the caller has
    // no say in what is granted.
    const CatalogItem* item = catalog.Find(Catalog::DefaultVersion, order.ProductId);
    if (!item)
        throw BackendError(BackendCode::ItemNotFound, "The catalog has no item " + order.ProductId);

    // The insert is record and test in one: a repeated pair of store and order_id meets the
    // primary key, the conflict clause leaves the table as it is, and the count is 0. It must come
    // before the grants.
    const int recorded =
        call.Tx
            .Prepare("INSERT INTO validated_receipts (store, order_id, account, catalog_id, "
                     "validated_at) VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING")
            .With(NameOf(store), order.OrderId, call.Player().Account, item->ItemId, backend.Players().NowSeconds())
            .Run();
    if (recorded == 0)
        throw BackendError(BackendCode::ReceiptAlreadyUsed, "This receipt has been validated before");

    PlayerStore& player = backend.Store();
    const std::int64_t account = call.Player().Account;
    // A bundle is not granted itself, only its currencies and items.
    if (!item->Bundle) {
        player.Grant(call.Tx, account, item->ItemId);
    } else {
        for (const auto& [code, amount] : item->Bundle->Currencies)
            player.AddCurrency(call.Tx, account, code, amount);
        for (const std::string& inside : item->Bundle->Items)
            player.Grant(call.Tx, account, inside);
    }
    return {{"ItemId", item->ItemId}, {"TransactionId", order.TransactionId}};
}

} // namespace

// The handlers run after this function has returned. Capturing by reference works because the
// three parameters are themselves references to objects that must outlive the routes; a local
// variable captured this way would dangle.
void MountReceiptRoutes(BackendServer& backend, StoreService& stores, const Catalog& catalog) {
    backend.Db().Execute(R"(
        CREATE TABLE IF NOT EXISTS validated_receipts (
            store TEXT NOT NULL,
            order_id TEXT NOT NULL,
            account INTEGER NOT NULL,
            catalog_id TEXT NOT NULL,
            validated_at INTEGER NOT NULL,
            PRIMARY KEY (store, order_id));
        CREATE INDEX IF NOT EXISTS validated_receipts_of_account ON validated_receipts (account, catalog_id);
    )");
    using Access = BackendServer::Access;

    backend.Route("ValidateGooglePlayPurchase", Access::Player, [&](BackendServer::Call& call) {
        // Kept as the exact text received, since a signature holds only for the same bytes.
        const std::string purchaseData = Bounded(call.Body, "ReceiptJson");
        const std::string signature = Bounded(call.Body, "Signature");
        const std::optional<StoreLedger::Order> order =
            stores.Ledger().VerifyGooglePlay(call.Tx, purchaseData, signature);
        if (!order)
            throw BackendError(BackendCode::InvalidReceipt,
                               "Signature: not the store's own for this ReceiptJson, or no such purchase");
        return Redeem(call, backend, catalog, StoreKind::GooglePlay, *order);
    });

    backend.Route("ValidateIOSReceipt", Access::Player, [&](BackendServer::Call& call) {
        const std::optional<StoreLedger::Order> order =
            stores.Ledger().VerifyAppleAppStore(call.Tx, Bounded(call.Body, "ReceiptData"));
        if (!order)
            throw BackendError(BackendCode::InvalidReceipt, "ReceiptData: not a receipt of the store, or altered");
        return Redeem(call, backend, catalog, StoreKind::AppleAppStore, *order);
    });
}

std::vector<std::string> ValidatedReceipts(Transaction& tx, std::int64_t account, const std::string& catalogId) {
    // The rowid settles the order of receipts validated in the same second.
    Statement rows = tx.Prepare("SELECT order_id FROM validated_receipts WHERE account = ?1 AND catalog_id = ?2 "
                                "ORDER BY validated_at, rowid");
    rows.With(account, catalogId);
    std::vector<std::string> receipts;
    while (rows.Next())
        receipts.push_back(rows.Text(0));
    return receipts;
}

} // namespace Orvo::Server
