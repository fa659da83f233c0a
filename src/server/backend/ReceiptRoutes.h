// The backend's validation of real-money receipts. A receipt counts when the store's ledger shows it as the store's
// own, unaltered, for the price and currency that the game says it paid; then the backend grants the bought catalog
// item (a bundle unpacks at once) and records the receipt, so that it pays once.
//
//   POST /backend/ValidateGooglePlayPurchase {"CurrencyCode", "PurchasePrice", "ReceiptJson", "Signature"}
//   POST /backend/ValidateIOSReceipt         {"CurrencyCode", "PurchasePrice", "ReceiptData"}
//     ->  {"Result": {"ItemId", "TransactionId"}}, or InvalidReceipt (1012) / ReceiptAlreadyUsed (1013)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvo::Server {

class BackendServer;
class StoreService;
class Transaction;

class Catalog;

void MountReceiptRoutes(BackendServer& backend, StoreService& stores, const Catalog& catalog);

/// The store transactions of the player's validated receipts for that catalog item, oldest first.
std::vector<std::string> ValidatedReceipts(Transaction& tx, std::int64_t account, const std::string& catalogId);

} // namespace Orvo::Server
