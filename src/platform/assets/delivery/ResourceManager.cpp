/*
 * Turns locations into running operations and mounted bundles. Shipped bundles are verified and
 * mounted up front and then left out of AcquireBundles and GetDownloadSize, while the others are
 * opened from the cache or downloaded through a provider. The result of an acquisition owns the
 * mount, and the manager's own table refers to acquisitions only weakly, so a bundle stays mounted
 * as long as a caller or an entry made by HoldWhileAlive holds its operation. MountShipped has to
 * run before bundles are acquired, or shipped ones would count as remote.
 */
#include "platform/assets/delivery/ResourceManager.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/BundleCache.h"
#include "platform/assets/delivery/ContentError.h"
#include "platform/device/Crypto.h"

#include <fmt/format.h>

#include <cstdio>

namespace Platform {
namespace {

// Ties a mount to a lifetime: the constructor mounts and the destructor unmounts. It cannot be
// copied, since each copy would unmount the same bundle again.
class MountedBundle {
public:
    explicit MountedBundle(std::shared_ptr<Bundle> bundle) : m_bundle(std::move(bundle)) { Assets().Mount(m_bundle); }
    MountedBundle(const MountedBundle&) = delete;

    ~MountedBundle() {
        // Find can give null, and then there is no store left to unmount from.
        if (AssetStore* store = Runtime::Find<AssetStore>())
            store->Unmount(*m_bundle);
    }

private:
    std::shared_ptr<Bundle> m_bundle;
};

Outcome Mount(std::shared_ptr<Bundle> bundle) {
    return std::make_shared<MountedBundle>(std::move(bundle));
}

/// A bundle's own directory is not covered by the CRCs of its files, so a damaged name would pass for a missing file
/// when a scene needs it. The whole file is checked against the catalog as it is opened instead.
void Verify(const std::filesystem::path& file, const BundleRequest& request) {
    const auto closeFile = [](std::FILE* opened) { std::fclose(opened); };
    const std::unique_ptr<std::FILE, decltype(closeFile)> opened(std::fopen(file.c_str(), "rbe"));
    if (!opened)
        throw ContentError(fmt::format("The bundle {0} is missing", file.string()));
    std::vector<uint8_t> chunk(1 << 20);
    uint64_t size = 0;
    uint32_t crc = 0;
    // Each chunk continues the CRC of the one before, so the whole file is checked with only 1 MiB
    // in memory. A file of 2.5 MiB takes three passes.
    for (size_t read; (read = std::fread(chunk.data(), 1, chunk.size(), opened.get())) > 0;) {
        size += read;
        crc = Crypto::Crc32(ByteView(chunk).first(read), crc);
    }
    // The loop ends alike at the end of the file and on a read error, so the error has to be asked
    // for separately.
    if (std::ferror(opened.get()) || size != request.Size || crc != request.Crc)
        throw ContentError(
            fmt::format("The bundle {0} is damaged: it is not what the catalog describes", file.string()));
}

} // namespace

ResourceManager::ResourceManager()
    : Providers{std::make_shared<AssetBundleProvider>(), std::make_shared<TextDataProvider>(),
                std::make_shared<JsonAssetProvider>()} {}

void ResourceManager::MountShipped(const std::filesystem::path& folder, const ContentCatalog& catalog) {
    m_shippedFolder = folder;
    for (const ContentCatalog::BundleEntry& bundle : catalog.Bundles) {
        // Checked before it is opened, so that a damaged file throws here and is not mounted.
        Verify(folder / bundle.InternalId, bundle.Request);
        Assets().Mount(Bundle::Open(folder / bundle.InternalId));
        m_shipped.push_back(bundle.Request);
    }
}

// Returns an operation even when no provider matches. That case fails through the handle, so
// callers meet it as they would a failed download.
Operation ResourceManager::Provide(Location location) {
    const Operation request = Loads().StartPart();
    const ProvideHandle handle(request, location);
    const auto provider = std::ranges::find(Providers, location->ProviderId, &ResourceProvider::ProviderId);
    if (provider != Providers.end())
        (*provider)->Provide(handle);
    else
        handle.Fail("There is no provider " + location->ProviderId + " for " + location->PrimaryKey);
    return request;
}

Operations ResourceManager::AcquireBundles(const Locations& locations) {
    Operations bundles;
    for (const Location& bundle : RemoteBundlesBehind(locations))
        bundles.push_back(AcquireBundle(bundle));
    return bundles;
}

// Callers that ask for the same name and hash share one operation while anyone holds it, whether
// it is running or has succeeded. A failed one is passed over, so the next call tries again and
// replaces the entry.
Operation ResourceManager::AcquireBundle(const Location& bundle) {
    const BundleRequest& request = *bundle->Data;
    // References into a std::map survive later insertions, so this one can still be written at the
    // end.
    std::weak_ptr<AsyncOperation>& known = m_bundles[{request.Name, request.Hash}];
    Operation acquisition = known.lock();
    if (acquisition && !acquisition->Error)
        return acquisition;

    if (const std::shared_ptr<Bundle> cached = BundleCache::Open(request)) {
        acquisition = Loads().StartPart({}, [cached] { return Mount(cached); });
    } else {
        const Operation download = Provide(bundle);
        // The mount waits for the download as its prerequisite, and the lambda keeps the download
        // alive until its bundle is taken.
        acquisition =
            Loads().StartPart({download}, [download] { return Mount(download->ResultAs<std::shared_ptr<Bundle>>()); });
        acquisition->BytesExpected = request.Size;
    }
    known = acquisition;
    return acquisition;
}

void ResourceManager::HoldWhileAlive(ObjectHandle user, Operations bundles) {
    if (!bundles.empty())
        m_users.emplace_back(user, std::move(bundles));
}

int ResourceManager::LoadedBundleCount() const {
    return static_cast<int>(std::ranges::count_if(m_bundles, [](const auto& entry) {
        // An operation that nobody holds locks to null and is not counted.
        const Operation acquisition = entry.second.lock();
        return acquisition && acquisition->Status == OperationStatus::Succeeded;
    }));
}

AsyncHandle<std::int64_t> ResourceManager::GetDownloadSize(const Locations& locations) {
    // The list of bundles is fixed at the call, but the cache is asked when the operation runs.
    // For bundles of 300 and 200 bytes with the first one cached, the result is 200.
    return AsyncHandle<std::int64_t>(Loads().Start({}, [bundles = RemoteBundlesBehind(locations)]() -> Outcome {
        std::int64_t bytes = 0;
        for (const Location& bundle : bundles) {
            if (!BundleCache::Contains(*bundle->Data))
                bytes += static_cast<std::int64_t>(bundle->Data->Size);
        }
        return bytes;
    }));
}

OperationHandle ResourceManager::DownloadDependencies(const Locations& locations) {
    return Loads().Start(AcquireBundles(locations), [] { return NoResult; });
}

void ResourceManager::OnPhase(FramePhase phase) {
    // Dropping an entry lets go of its operations, and a bundle is unmounted once its last holder
    // is gone.
    if (phase == FramePhase::Loading)
        std::erase_if(m_users, [](const auto& user) { return !user.first.IsAlive(); });
}

Locations ResourceManager::RemoteBundlesBehind(const Locations& locations) const {
    Locations bundles = BundlesBehind(locations);
    std::erase_if(bundles, [this](const Location& bundle) {
        // AcquireBundle and GetDownloadSize dereference Data unchecked, so locations without it
        // are dropped here.
        return !bundle->Data || std::ranges::find(m_shipped, *bundle->Data) != m_shipped.end();
    });
    return bundles;
}

Locations BundlesBehind(const Locations& locations) {
    Locations bundles;
    const auto gather = [&](const Location& location) {
        // Compares pointers, so two assets that share one bundle location yield it once.
        if (location->Type == ResourceType::Bundle && std::ranges::find(bundles, location) == bundles.end())
            bundles.push_back(location);
    };
    for (const Location& location : locations) {
        gather(location);
        std::ranges::for_each(location->Dependencies, gather);
    }
    return bundles;
}

} // namespace Platform
