/*
 * Fetches the catalog and buys items, turning the server's JSON into catalog items and item
 * instances. ItemOf reads prices through AmountsOf and a bundle or container through ContentsOf,
 * which uses AmountsOf again for its currencies. Missing optional parts read as empty or unset,
 * but an amount out of range throws. That throw leaves the reader inside Wire::Send, so one bad
 * item fails the whole catalog and no partial list is delivered.
 */
#include "platform/net/BackendCatalog.h"

#include "platform/net/BackendWire.h"

#include <limits>
#include <stdexcept>

namespace Platform {
namespace {

using Json = Wire::Json;

OrderedMap<std::string, std::uint32_t> AmountsOf(const Json& amounts) {
    OrderedMap<std::string, std::uint32_t> read;
    if (!amounts.is_object())
        return read;
    for (const auto& [code, amount] : amounts.items()) {
        // Read as 64 bits so that the range check sees the real value. Narrowed at once, -1 would
        // become 4294967295 and 4294967296 would become 0, a free price.
        const std::int64_t value = amount.get<std::int64_t>();
        if (value < 0 || value > std::numeric_limits<std::uint32_t>::max())
            throw std::out_of_range("An amount of " + code + " is out of range");
        read.insert_or_assign(code, static_cast<std::uint32_t>(value));
    }
    return read;
}

// The two names are the member keys, which differ between bundles and containers. Unset means that
// the item has no such part; an empty object gives engaged but empty contents.
std::optional<CatalogContents> ContentsOf(const Json& contents, const char* items, const char* currencies) {
    if (!contents.is_object())
        return std::nullopt;
    CatalogContents read{.Currencies = AmountsOf(Wire::Member(contents, currencies))};
    // A missing list comes back from Member as a null Json, which iterates zero times, so it needs
    // no check of its own.
    for (const Json& id : Wire::Member(contents, items))
        read.Items.push_back(id.get<std::string>());
    return read;
}

CatalogItem ItemOf(const Json& item) {
    // CustomData is kept only when it is a string; an object there reads as empty text, unlike the
    // CustomData of an instance below.
    CatalogItem read{.ItemId = Wire::Text(item, "ItemId"),
                     .CatalogVersion = Wire::Text(item, "CatalogVersion"),
                     .DisplayName = Wire::Text(item, "DisplayName"),
                     .Description = Wire::Text(item, "Description"),
                     .VirtualCurrencyPrices = AmountsOf(Wire::Member(item, "VirtualCurrencyPrices")),
                     .ItemImageUrl = Wire::Text(item, "ItemImageUrl"),
                     .CustomData = Wire::Text(item, "CustomData"),
                     .Bundle = ContentsOf(Wire::Member(item, "Bundle"), "BundledItems", "BundledVirtualCurrencies"),
                     .Container =
                         ContentsOf(Wire::Member(item, "Container"), "ItemContents", "VirtualCurrencyContents")};
    for (const Json& tag : Wire::Member(item, "Tags"))
        read.Tags.push_back(tag.get<std::string>());
    return read;
}

BackendItemInstance InstanceOf(const Json& item) {
    BackendItemInstance read{.InstanceId = Wire::Text(item, "InstanceId"),
                             .CatalogId = Wire::Text(item, "CatalogId"),
                             .PurchaseDate = Wire::OptionalText(item, "PurchaseDate")};
    // Strings are stored without quotes and other values as their JSON text, so the number 3 and
    // the string "3" both become 3, and null becomes the text null.
    if (const Json& custom = Wire::Member(item, "CustomData"); custom.is_object())
        for (const auto& [key, value] : custom.items())
            read.CustomData[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return read;
}

} // namespace

void BackendClient::GetCatalogItems(std::string catalogVersion, Done<std::vector<CatalogItem>> done, Failed failed) {
    Wire::Send<std::vector<CatalogItem>>(
        *this, "GetCatalog", {{"CatalogVersion", catalogVersion}}, Wire::Signed,
        [](const Json& result) {
            std::vector<CatalogItem> items;
            for (const Json& item : result.at("Catalog"))
                items.push_back(ItemOf(item));
            return items;
        },
        std::move(done), std::move(failed));
}

void BackendClient::PurchaseItem(const PurchaseRequest& request, Done<PurchaseResult> done, Failed failed) {
    Wire::Send<PurchaseResult>(
        *this, "BuyItem",
        {{"CatalogVersion", request.CatalogVersion},
         {"ItemId", request.ItemId},
         {"VirtualCurrency", request.VirtualCurrency},
         {"Price", request.Price}},
        Wire::Signed,
        [](const Json& result) {
            PurchaseResult read;
            // An answer without Items throws and fails the call, so done never gets a purchase
            // whose list was missing.
            for (const Json& item : result.at("Items"))
                read.Items.push_back(InstanceOf(item));
            return read;
        },
        std::move(done), std::move(failed));
}

} // namespace Platform
