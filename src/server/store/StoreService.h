// The stand-ins for the Google Play and App Store stores, for the devices of their accounts. They sell, as
// consumables, the catalog's items that have a real-money price, at that price in euros; no money is ever taken.
//
//   POST /store/<googleplay|appstore>/offers   {"account", "products": [ids]}  ->  {"offers": [{productId, title,
//                                                                                    price: "1.99", priceText,
//                                                                                    currency}]}
//   POST /store/<...>/pending                  {"account"}                     ->  {"purchases": [{productId,
//                                                                                    transactionId, receipt}]}
//   POST /store/<...>/buy                      {"account", "productId"}        ->  {productId, transactionId, receipt},
//                                                                                  or {"refused": <reason>}
//   POST /store/<...>/finish                   {"account", "transactionId"}    ->  {"finished": bool}
//
// Each answer is wrapped as the backend's are: {"Result": ...}, or {"Error": ...} for a call that is not understood.
#pragma once

#include "server/store/StoreLedger.h"

#include <map>

namespace Orvo::Server {

class BackendServer;

class Catalog;

class StoreService {
public:
    struct Product {
        std::string Id;
        std::int64_t PriceHundredths = 0;
    };

    static constexpr const char* Currency = "EUR";

    /// Adds the routes of both stores to the backend's server; sells what the catalog prices in real money.
    StoreService(BackendServer& backend, const Catalog& catalog);

    StoreLedger& Ledger() { return m_ledger; }
    /// None for an id that the stores do not sell.
    const Product* FindProduct(std::string_view id) const;

private:
    void Mount(BackendServer& backend, StoreKind store);

    StoreLedger m_ledger;
    std::map<std::string, Product, std::less<>> m_products;
};

} // namespace Orvo::Server
