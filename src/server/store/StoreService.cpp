#include "server/store/StoreService.h"

#include "server/backend/BackendServer.h"
#include "server/backend/Catalog.h"

#include <fmt/format.h>

#include <chrono>

namespace Orvo::Server {
namespace {

using Json = nlohmann::json;

constexpr std::size_t MaxAccountCharacters = 128;
constexpr std::size_t MaxProductsAsked = 200;

std::string PriceText(std::int64_t hundredths) {
    return fmt::format("{0}.{1:02}", hundredths / 100, hundredths % 100);
}

std::string AccountOf(const Arguments& body) {
    const std::string account = body.Text("account");
    if (account.empty() || account.size() > MaxAccountCharacters)
        body.Refuse("account", fmt::format("must have 1 to {0} characters", MaxAccountCharacters));
    return account;
}

Json PurchaseJson(const StoreLedger::Order& order) {
    return {{"productId", order.ProductId}, {"transactionId", order.TransactionId}, {"receipt", order.Receipt}};
}

} // namespace

StoreService::StoreService(BackendServer& backend, const Catalog& catalog) : m_ledger(backend.Db()) {
    for (const CatalogItem& item : catalog.ItemsOrNone(Catalog::DefaultVersion))
        if (const auto price = item.Prices.find("RM"); price != item.Prices.end() && price->second > 0)
            m_products.emplace(item.ItemId, Product{item.ItemId, price->second});
    Mount(backend, StoreKind::GooglePlay);
    Mount(backend, StoreKind::AppleAppStore);
}

const StoreService::Product* StoreService::FindProduct(std::string_view id) const {
    const auto found = m_products.find(id);
    return found != m_products.end() ? &found->second : nullptr;
}

void StoreService::Mount(BackendServer& backend, StoreKind store) {
    using Access = BackendServer::Access;
    const std::string root = fmt::format("/store/{0}/", store == StoreKind::GooglePlay ? "googleplay" : "appstore");

    backend.Mount(root + "offers", Access::Anyone, [this](BackendServer::Call& call) {
        AccountOf(call.Body);
        const Json* asked = call.Body.Find("products");
        if (!asked || !asked->is_array() || asked->size() > MaxProductsAsked)
            call.Body.Refuse("products", fmt::format("must be a list of at most {0} ids", MaxProductsAsked));
        Json offers = Json::array();
        for (const Json& id : *asked)
            if (const Product* product = id.is_string() ? FindProduct(id.get<std::string>()) : nullptr)
                offers.push_back({{"productId", product->Id},
                                  {"title", product->Id},
                                  {"description", ""},
                                  {"price", PriceText(product->PriceHundredths)},
                                  {"priceText", "€" + PriceText(product->PriceHundredths)},
                                  {"currency", Currency}});
        return Json{{"offers", offers}};
    });

    backend.Mount(root + "pending", Access::Anyone, [this, store](BackendServer::Call& call) {
        Json purchases = Json::array();
        for (const StoreLedger::Order& order : m_ledger.Unfinished(call.Tx, store, AccountOf(call.Body)))
            purchases.push_back(PurchaseJson(order));
        return Json{{"purchases", purchases}};
    });

    backend.Mount(root + "buy", Access::Anyone, [this, store, &backend](BackendServer::Call& call) {
        const std::string account = AccountOf(call.Body);
        const Product* product = FindProduct(call.Body.Text("productId"));
        if (!product)
            return Json{{"refused", "ProductUnavailable"}};
        // A consumable is bought again only once the last purchase of it is finished.
        if (m_ledger.HasUnfinished(call.Tx, store, account, product->Id))
            return Json{{"refused", "ExistingPurchasePending"}};
        const auto nowMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(backend.Now().time_since_epoch()).count();
        return PurchaseJson(
            m_ledger.Record(call.Tx, store, account, product->Id, product->PriceHundredths, Currency, nowMs));
    });

    backend.Mount(root + "finish", Access::Anyone, [this, store](BackendServer::Call& call) {
        const std::string account = AccountOf(call.Body);
        return Json{{"finished", m_ledger.Finish(call.Tx, store, account, call.Body.Text("transactionId"))}};
    });
}

} // namespace Orvo::Server
