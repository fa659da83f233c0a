// Hands locations to their providers, and keeps each bundle mounted in the asset store for as long as it is in use.
#pragma once

#include "platform/assets/delivery/ContentCatalog.h"
#include "platform/assets/delivery/ResourceProviders.h"

#include <filesystem>
#include <map>

namespace Platform {

class ResourceManager final : public Service {
public:
    ResourceManager();

    /// Mounts the bundles that came with the game, for the whole run. Throws ContentError.
    void MountShipped(const std::filesystem::path& folder, const ContentCatalog& catalog);
    const std::filesystem::path& ShippedFolder() const { return m_shippedFolder; }

    /// Asks the first provider of the list that answers to the location's provider id.
    Operation Provide(Location location);

    /// One operation for each bundle behind the locations that is not a shipped one. It takes the bundle from the cache
    /// if it can, without asking a provider, and keeps it mounted while it is held.
    Operations AcquireBundles(const Locations& locations);
    /// For scenes and instances, which are destroyed rather than released.
    void HoldWhileAlive(ObjectHandle user, Operations bundles);
    int LoadedBundleCount() const;

    /// The bytes of the bundles behind the locations that are not on the device.
    AsyncHandle<std::int64_t> GetDownloadSize(const Locations& locations);
    /// Brings those bundles into the cache.
    OperationHandle DownloadDependencies(const Locations& locations);

    void OnPhase(FramePhase phase) override;

    std::vector<std::shared_ptr<ResourceProvider>> Providers;

private:
    Locations RemoteBundlesBehind(const Locations& locations) const;
    Operation AcquireBundle(const Location& bundle);

    std::filesystem::path m_shippedFolder;
    std::vector<BundleRequest> m_shipped;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<AsyncOperation>> m_bundles; ///< By name and hash.
    std::vector<std::pair<ObjectHandle, Operations>> m_users;
};

inline ResourceManager& Resources() {
    return Runtime::Use<ResourceManager>();
}

/// The distinct bundle locations among the locations and their direct dependencies.
Locations BundlesBehind(const Locations& locations);

} // namespace Platform
