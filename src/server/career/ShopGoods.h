// What the shop's server functions read of a catalog item beyond its fields: its tags, the one price that it is bought
// at, and what a repair or tuning kit does, read from its custom data as the client reads it.
#pragma once

#include "server/backend/Catalog.h"

namespace Orvo::Server::Career {

bool HasTag(const CatalogItem& item, std::string_view tag);
/// The code that the item is bought in, and its amount: the larger of its "SC" and "HC" prices, or "RM" for one with
/// neither, as the client sees it.
std::pair<std::string, std::int64_t> PriceOf(const CatalogItem& item);
/// A bundle's amount of a currency; 0 for anything else.
std::int64_t BundledAmount(const CatalogItem& item, std::string_view code);

struct KitEffect {
    /// Data that cannot be read gives the client's defaults. A bundle or a container is never a kit, and "repair"
    /// wins over "tuning".
    static KitEffect Of(const CatalogItem& item);

    bool IsRepair = false;
    bool IsTuning = false;
    double Integrity = 0.2;
    double Tuning = 0.0;
    double DurationSeconds = 0.0;
};

} // namespace Orvo::Server::Career
