/*
 * Builds an index from a catalog once, in the constructor, and answers lookups from it. Each file
 * of a bundle becomes a location that depends on its bundle's location, filed under its parsed
 * path and again under every label of the entry. Files of one bundle share a single bundle
 * location, so later code can recognise it by pointer.
 */
#include "platform/assets/delivery/ResourceLocator.h"

#include "platform/assets/AssetStore.h"

namespace Platform {

ResourceLocator::ResourceLocator(ContentCatalog catalog) : m_catalog(std::move(catalog)) {
    for (const ContentCatalog::BundleEntry& entry : m_catalog.Bundles) {
        const auto bundle = std::make_shared<const ResourceLocation>(ResourceLocation{.PrimaryKey = entry.Request.Name,
                                                                                      .InternalId = entry.InternalId,
                                                                                      .ProviderId = entry.ProviderId,
                                                                                      .Type = ResourceType::Bundle,
                                                                                      .Data = entry.Request});
        for (const std::string& file : entry.Files) {
            const std::string key = Address::Parse(file).Path;
            const auto asset = std::make_shared<const ResourceLocation>(
                ResourceLocation{.PrimaryKey = key, .InternalId = file, .Dependencies = {bundle}});
            m_locations[key].push_back(asset);
            for (const std::string& label : entry.Labels)
                m_locations[label].push_back(asset);
        }
    }
}

const Locations* ResourceLocator::Locate(std::string_view key) const {
    // Parsed as the file keys were, so that both sides compare by path. The pointer returned leads
    // into the map and lasts no longer than the locator.
    const auto found = m_locations.find(Address::Parse(key).Path);
    return found != m_locations.end() ? &found->second : nullptr;
}

} // namespace Platform
