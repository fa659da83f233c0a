// The store's items, by catalog version, as the rules of the backend give them: one file a version,
// data/server/catalogs/<version>.json, authored with the career's content ("main" is the one the game reads). Read
// once, when the server starts, and checked whole then: a field that is missing, mistyped or unknown, an id listed
// twice, or a bundle that holds an item the version lacks stops the server with the file and the field.
//
//   {"CatalogVersion": "main",
//    "Items": [{"ItemId": "kit_engine_rare",
//               "DisplayName": "Store.KitEngineRare", "Description": "Store.KitEngineRare.Description",  (text ids)
//               "Tags": ["kit", "engine", "rare"],
//               "VirtualCurrencyPrices": {"SC": 1500, "HC": 15},  whole amounts; "RM" is real money in hundredths
//               "ItemImageUrl": "https://...",
//               "CustomData": "{...}",                            a text, which the game reads
//               "Bundle": {"BundledItems": ["kit_engine_common", "kit_engine_common"],
//                          "BundledVirtualCurrencies": {"SC": 500}},
//               "Container": {"ItemContents": [...], "VirtualCurrencyContents": {...}}}]}
//
// A bundle is opened as it is bought: its items (one instance an id as listed) and currencies are granted in its
// place. A container is granted as an item of its own. An item sold for real money is granted only through a receipt.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::Server {

class ServerData;

struct CatalogContents {
    std::vector<std::string> Items;                 ///< Item ids, one for each unit.
    std::map<std::string, std::int64_t> Currencies; ///< "SC" and "HC" amounts.
};

struct CatalogItem {
    /// The price in that currency, none when the item is not sold for it.
    std::optional<std::int64_t> PriceIn(std::string_view currency) const;
    /// As the catalog call answers it.
    nlohmann::json ToJson(std::string_view version) const;

    std::string ItemId;
    std::string DisplayName;
    std::string Description;
    std::vector<std::string> Tags;
    std::map<std::string, std::int64_t> Prices; ///< By "SC", "HC" and "RM".
    std::string ImageUrl;
    std::string CustomData;
    std::optional<CatalogContents> Bundle;
    std::optional<CatalogContents> Container;
};

class Catalog {
public:
    static constexpr const char* DefaultVersion = "main";
    static constexpr const char* Folder = "catalogs";

    /// No versions at all.
    Catalog() = default;
    /// Every file of the folder of catalogs, none when there is no such folder. Throws, naming the file and the field
    /// at fault, for one that is not well formed.
    explicit Catalog(const ServerData& data);

    /// Adds one version, as its file gives it. `file` names it in errors.
    void Add(const nlohmann::json& version, const std::string& file);

    /// Throws InvalidRequest, naming "CatalogVersion", for a version that the catalog lacks.
    const std::vector<CatalogItem>& Items(std::string_view version) const;
    /// Empty for a version that the catalog lacks, for the areas that sell what there is.
    std::span<const CatalogItem> ItemsOrNone(std::string_view version) const;
    /// None for an item that the version lacks.
    const CatalogItem* Find(std::string_view version, std::string_view itemId) const;

private:
    std::map<std::string, std::vector<CatalogItem>, std::less<>> m_versions;
};

} // namespace Orvo::Server
