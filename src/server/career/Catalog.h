// The shop's goods as the career's server functions need them: each catalog item's tags, its one price, what a
// bundle holds and what a kit does. Read once from data/server/catalogs/, then only read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvo::Server::Career {

struct CatalogItem {
    bool HasTag(std::string_view tag) const;
    /// The code that the item is bought in, and its amount: the larger of its "SC" and "HC" prices, or "RM" for one
    /// with neither, as the client sees it.
    std::pair<std::string, std::int64_t> Price() const;

    std::string Id;
    std::vector<std::string> Tags;
    std::map<std::string, std::int64_t> Prices; ///< By code: "SC", "HC", or "RM" in hundredths.
    std::string CustomData;                     ///< JSON text, as authored.
    std::vector<std::string> BundledItems;      ///< Catalog ids, one a unit.
    std::map<std::string, std::int64_t> BundledCurrencies;
};

/// What a repair or tuning kit does, read from its custom data as the client reads it: data that cannot be read
/// gives the client's defaults.
struct KitEffect {
    static KitEffect Of(const CatalogItem& item);

    bool IsRepair = false;
    bool IsTuning = false;
    double Integrity = 0.2;
    double Tuning = 0.0;
    double DurationSeconds = 0.0;
};

class Catalog {
public:
    /// Throws std::runtime_error naming the file and the item at fault.
    static Catalog Load(const std::filesystem::path& file);
    static Catalog Parse(std::string_view json, const std::string& where);

    /// None for an id that the catalog does not have.
    const CatalogItem* Find(std::string_view id) const;

    std::string Version;
    std::vector<CatalogItem> Items;
};

} // namespace Orvo::Server::Career
