/*
 * Reads the catalog JSON into CatalogItem records, and answers lookups, prices and kit effects
 * from them. Load passes the file's text to Parse, which builds each item through ReadItem and
 * then checks the bundles against the ids it gathered. Bad data ends in an exception, so a caller
 * holds either a checked catalog or none. Price and KitEffect::Of work from one item alone and
 * lean on what ReadItem has checked.
 */
#include "server/career/Catalog.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Orvo::Server::Career {
namespace {

using nlohmann::json;

// Null gives an empty map, which is how the callers pass an absent field. Whether empty is
// acceptable is their choice: ReadItem refuses it for prices but takes it for a bundle's
// currencies. A fraction such as 2.5, a zero or a negative amount throws.
std::map<std::string, std::int64_t> Amounts(const json& node, const std::string& where) {
    std::map<std::string, std::int64_t> amounts;
    if (node.is_null())
        return amounts;
    if (!node.is_object())
        throw std::runtime_error(where + " must be an object of amounts");
    for (const auto& [code, amount] : node.items()) {
        if (!amount.is_number_integer() || amount.get<std::int64_t>() <= 0)
            throw std::runtime_error(fmt::format("{}.{} must be a whole amount above 0", where, code));
        amounts[code] = amount.get<std::int64_t>();
    }
    return amounts;
}

CatalogItem ReadItem(const json& node, const std::string& where) {
    CatalogItem item;
    item.Id = node.at("ItemId").get<std::string>();
    const std::string at = fmt::format("{} {}", where, item.Id);
    item.Tags = node.value("Tags", std::vector<std::string>());
    item.Prices = Amounts(node.value("VirtualCurrencyPrices", json()), at + " VirtualCurrencyPrices");
    // Price relies on this: with a single amount above 0, "SC" and "HC" cannot both be set, so its
    // comparison has no tie to settle.
    if (item.Prices.size() != 1)
        throw std::runtime_error(at + " must have exactly one price");
    item.CustomData = node.value("CustomData", std::string());
    if (node.contains("Bundle")) {
        const json& bundle = node["Bundle"];
        item.BundledItems = bundle.value("BundledItems", std::vector<std::string>());
        item.BundledCurrencies = Amounts(bundle.value("BundledVirtualCurrencies", json()), at + " Bundle");
    }
    return item;
}

} // namespace

bool CatalogItem::HasTag(std::string_view tag) const {
    return std::ranges::find(Tags, tag) != Tags.end();
}

std::pair<std::string, std::int64_t> CatalogItem::Price() const {
    // A code without a price counts as 0. An item with only "HC" at 50 therefore compares 0 with
    // 50 and gives {"HC", 50}.
    const auto price = [&](const char* code) {
        const auto found = Prices.find(code);
        return found == Prices.end() ? std::int64_t{0} : found->second;
    };
    const std::int64_t sc = price("SC");
    const std::int64_t hc = price("HC");
    if (sc == 0 && hc == 0)
        return {"RM", price("RM")};
    return sc < hc ? std::pair<std::string, std::int64_t>{"HC", hc} : std::pair<std::string, std::int64_t>{"SC", sc};
}

KitEffect KitEffect::Of(const CatalogItem& item) {
    KitEffect effect;
    // Bundles and containers are never kits, as on the client; "repair" wins over "tuning".
    effect.IsRepair = item.HasTag("repair") && item.BundledItems.empty() && item.BundledCurrencies.empty();
    effect.IsTuning =
        !effect.IsRepair && item.HasTag("tuning") && item.BundledItems.empty() && item.BundledCurrencies.empty();
    // Parsed without exceptions: text that is not JSON gives a discarded value, which is no
    // object, so the lambda below falls back. A field of the wrong type does the same: an
    // "integrity" of "high" gives 0.2.
    const json data = json::parse(item.CustomData, nullptr, false);
    const auto number = [&](const char* key, double fallback) {
        return data.is_object() && data.contains(key) && data[key].is_number() ? data[key].get<double>() : fallback;
    };
    if (effect.IsRepair)
        effect.Integrity = number("integrity", 0.2);
    if (effect.IsTuning) {
        effect.Tuning = number("tuning", 0.0);
        effect.DurationSeconds = std::max(0.0, number("duration", 0.0));
    }
    return effect;
}

Catalog Catalog::Load(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    // Catches a file that did not open. An empty one gets past this and is refused by Parse, as
    // its text is no object.
    if (!stream)
        throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    return Parse(text.str(), file.string());
}

Catalog Catalog::Parse(std::string_view text, const std::string& where) {
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("Items") || !root["Items"].is_array())
        throw std::runtime_error(where + ": not a catalog of Items");
    Catalog catalog;
    catalog.Version = root.value("CatalogVersion", std::string());
    std::set<std::string> ids;
    // Json exceptions from a missing or mistyped field carry no file name, so they are rethrown
    // with it. The runtime_errors thrown inside are of another type and pass through unchanged.
    try {
        for (const json& node : root["Items"]) {
            catalog.Items.push_back(ReadItem(node, where));
            if (!ids.insert(catalog.Items.back().Id).second)
                throw std::runtime_error(where + ": item " + catalog.Items.back().Id + " is listed twice");
        }
    } catch (const json::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", where, error.what()));
    }
    // Runs after the whole list is read, because a bundle may name an item that stands later in
    // the file.
    for (const CatalogItem& item : catalog.Items)
        for (const std::string& inside : item.BundledItems)
            if (!ids.contains(inside))
                throw std::runtime_error(
                    fmt::format("{}: bundle {} holds {}, which is not in the catalog", where, item.Id, inside));
    return catalog;
}

// A linear search. The pointer leads into Items, so it holds only as long as that vector is left
// unchanged.
const CatalogItem* Catalog::Find(std::string_view id) const {
    const auto found = std::ranges::find(Items, id, &CatalogItem::Id);
    return found == Items.end() ? nullptr : &*found;
}

} // namespace Orvo::Server::Career
