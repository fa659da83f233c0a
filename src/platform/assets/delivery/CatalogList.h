// The catalogs in force. The game ships with two: that of its own bundles, and that of the downloadable ones as it was
// when the game was built. An update replaces the second, and is kept on the device for later runs.
#pragma once

#include "platform/assets/AsyncOperation.h"
#include "platform/assets/delivery/ResourceLocator.h"

#include <filesystem>

namespace Platform {

class CatalogList final : public Service {
public:
    static constexpr std::string_view ShippedName = "catalog";
    static constexpr std::string_view DownloadsName = "downloads";

    /// Makes the content that the bake packed into the folder loadable, at once. Throws ContentError.
    void OpenShipped(const std::filesystem::path& folder);
    /// It replaces a catalog of the same name.
    void Add(ContentCatalog catalog);

    /// Puts the updates of earlier runs in force. A damaged one is reported and dropped.
    OperationHandle Initialize();
    /// The names of the catalogs whose published hash differs from their own.
    AsyncHandle<std::vector<std::string>> CheckForUpdates();
    /// A catalog that cannot be fetched, verified or kept stays as it was.
    OperationHandle Update(const std::vector<std::string>& names);

    /// What every catalog knows of an address or a label.
    Locations Locate(std::string_view key) const;
    /// The union of what the keys stand for. An unknown key stands for nothing.
    AsyncHandle<Locations> LoadResourceLocations(std::vector<std::string> keys);
    /// From the latest catalog that has the address; null when none has.
    Location LocateAsset(std::string_view address) const;

private:
    void RestoreUpdate(const std::string& name);
    Operation StartUpdate(const ContentCatalog& current);

    std::vector<ResourceLocator> m_locators;
};

inline CatalogList& Catalogs() {
    return Runtime::Use<CatalogList>();
}

/// Appends those that are not in the list yet.
void MergeLocations(Locations& locations, const Locations& more);

} // namespace Platform
