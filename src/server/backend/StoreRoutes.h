// The store's calls: the catalog (Catalog.h) and the purchase of one item with a virtual currency.
//
//   GetCatalog  {"CatalogVersion"?}                                    -> {"Catalog": [item, ...]}
//   BuyItem     {"CatalogVersion"?, "ItemId", "VirtualCurrency", "Price"} -> {"Items": [instance, ...]}
//   instance = {"InstanceId", "CatalogId", "PurchaseDate", "CustomData"}
//
// The version is "main" when none is named. A purchase pays the catalog's price, which the caller must name, and
// charges and grants in the one transaction of the call: a bundle is opened at once, into its items and currencies.
// Refusals: ItemNotFound (1047) for an item the catalog lacks, InsufficientFunds (1059), and InvalidRequest for a
// wrong price or currency, naming the field.
#pragma once

namespace Orvo::Server {

class BackendServer;

void MountStoreRoutes(BackendServer& backend);

} // namespace Orvo::Server
