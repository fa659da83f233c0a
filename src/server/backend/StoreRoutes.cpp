/*
 * Lists the catalog and sells one item of it for virtual currency. A purchase finds the item,
 * checks the named currency and price against the catalog, and only then charges and grants, both
 * through the call's transaction.
 */
#include "server/backend/StoreRoutes.h"

#include "server/backend/BackendError.h"
#include "server/backend/BackendServer.h"
#include "server/backend/Catalog.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orvo::Server {
namespace {

std::string VersionOf(const Arguments& request) {
    return request.OptionalText("CatalogVersion").value_or(Catalog::DefaultVersion);
}

// An instance without a purchase date still has the field, as null.
nlohmann::json ToJson(const ItemInstance& instance) {
    return {{"InstanceId", instance.InstanceId},
            {"CatalogId", instance.CatalogId},
            {"PurchaseDate", instance.PurchaseDate ? nlohmann::json(*instance.PurchaseDate) : nlohmann::json()},
            {"CustomData", instance.CustomData}};
}

/// What the price and the currency of a purchase must be: those of the catalog.
void CheckPrice(const Arguments& request, const PlayerStore& store, const CatalogItem& item,
                const std::string& currency, std::int64_t price) {
    // An unknown currency and one that this item is not sold for are told apart, so the caller
    // learns which of the two is wrong.
    const std::vector<std::string>& currencies = store.CurrencyRules().Currencies;
    if (std::ranges::find(currencies, currency) == currencies.end())
        request.Refuse("VirtualCurrency", fmt::format("\"{0}\" is not a virtual currency of this game", currency));
    // The price comparison below reads the optional, so it relies on Refuse not returning when the
    // item has no price in this currency.
    const std::optional<std::int64_t> listed = item.PriceIn(currency);
    if (!listed)
        request.Refuse("VirtualCurrency", fmt::format("\"{0}\" is not sold for {1}", item.ItemId, currency));
    // The price must match exactly: for an item listed at 500, both 499 and 501 are refused. A
    // caller with an outdated catalog is thus told, not charged a sum it did not expect.
    if (price != *listed)
        request.Refuse("Price", fmt::format("\"{0}\" costs {1} {2}, not {3}", item.ItemId, *listed, currency, price));
}

nlohmann::json Buy(BackendServer& backend, const Catalog& catalog, BackendServer::Call& call) {
    const std::string version = VersionOf(call.Body);
    const std::string itemId = call.Body.Text("ItemId");
    const std::string currency = call.Body.Text("VirtualCurrency");
    const std::int64_t price = call.Body.Int("Price");
    const CatalogItem* item = catalog.Find(version, itemId);
    if (!item)
        throw BackendError(BackendCode::ItemNotFound,
                           fmt::format("ItemId: the catalog \"{0}\" has no item \"{1}\"", version, itemId));
    PlayerStore& store = backend.Store();
    CheckPrice(call.Body, store, *item, currency, price);

    const std::int64_t account = call.Player().Account;
    // No balance is compared in this function; a player who is short of funds has to be refused by
    // this call, which is why it precedes the grants.
    store.SubtractCurrency(call.Tx, account, currency, price);
    nlohmann::json granted = nlohmann::json::array();
    // The answer lists item instances only. A bundle of two items and 100 coins answers with two
    // instances, and one that holds only currencies answers with an empty list.
    if (item->Bundle) {
        for (const std::string& id : item->Bundle->Items)
            granted.push_back(ToJson(store.Grant(call.Tx, account, id)));
        for (const auto& [code, amount] : item->Bundle->Currencies)
            store.AddCurrency(call.Tx, account, code, amount);
    } else {
        granted.push_back(ToJson(store.Grant(call.Tx, account, item->ItemId)));
    }
    return {{"Items", std::move(granted)}};
}

} // namespace

void MountStoreRoutes(BackendServer& backend) {
    // A pointer that the handlers copy, because this local is gone by the time they run. The
    // backend behind it must outlive its routes.
    const Catalog* catalog = &backend.StoreCatalog();
    using Access = BackendServer::Access;
    backend.Route("GetCatalog", Access::Player, [catalog](BackendServer::Call& call) {
        const std::string version = VersionOf(call.Body);
        nlohmann::json items = nlohmann::json::array();
        for (const CatalogItem& item : catalog->Items(version))
            items.push_back(item.ToJson(version));
        return nlohmann::json{{"Catalog", std::move(items)}};
    });
    backend.Route("BuyItem", Access::Player,
                  [&backend, catalog](BackendServer::Call& call) { return Buy(backend, *catalog, call); });
}

} // namespace Orvo::Server
