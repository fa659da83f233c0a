// Images that the game shows but does not ship, such as the pictures of store items. Each is downloaded once into a
// file named after its ETag, and read into a texture at most once a run.
#pragma once

#include "content/cache/CachedData.h"
#include "content/cache/ResourcesEntries.h"
#include "core/foundation/BaseSystem.h"

#include <set>

namespace Orvo::Velmora {

struct DownloadCoroutineResult {
    std::string FilePath;
    std::string Hash;
    bool Status = false;
};

class CacheSystem final : public BaseSystem<CacheSystem> {
public:
    using TextureCallback = Handler<void(Asset<Texture>)>;

    CacheSystem() { IsPersistent = true; }

    Step<> Init() override;
    void OnDestroy() override;

    /// Calls back once, with no texture when it could not be had. Only after Init.
    void AcquireTexture(const std::string& uri, TextureCallback LoadedCallback);

    bool IsInited() const { return Inited; }
    bool IsCached(const std::string& uri) const { return URIToCachedData.contains(uri); }
    std::optional<std::string> GetResourceFilePath(const std::string& uri) const;
    static const std::filesystem::path& GetStoragePath();

    /// Deletes every image and the index, and starts afresh.
    void ResetCache();
    /// Deletes the images whose hashes are not given. Their index entries go when they next fail to load.
    Step<> CleanCache(std::set<std::string> resourcesHashes);

    int ResourcesProcessingMaxNum = 50; ///< How many images may be loading at once.

private:
    using Item = std::shared_ptr<TextureCachedData>;

    void AddResourceCachedData(const ResourcesEntries::Entry& entry);
    void InternalAcquireTexture(const Item& item, const std::string& uri, TextureCallback callback);
    void DeleteTexturesExcept(const std::set<std::string>& hashes) const;

    Step<> ProcessJobs();
    Step<> ProcessRound(std::vector<Item> items);
    Step<> DownloadOnDemand(std::string uri);
    Step<DownloadCoroutineResult> DownloadResource(std::string uri);
    /// Once no download is pending: the store's pictures come dozens at a time, and each write waits for the disk.
    void SaveIndexIfDone();

    std::filesystem::path CachePath;
    std::filesystem::path TexturesPath;
    ResourcesEntries _resourcesEntries;
    std::map<std::string, Item> URIToCachedData;
    std::map<Item, CachedDataJobs> PendingCachedDataJobs;
    std::vector<Item> CachedDataToProcess; ///< Those with new jobs, each once, in the order asked.
    /// The callers waiting for each image that is being downloaded: one download serves all that ask meanwhile.
    std::map<std::string, std::vector<TextureCallback>> m_downloading;
    bool m_indexUnsaved = false; ///< Downloads that the index on disk does not have yet.
    bool Inited = false;
    StepHandle m_processingLoop;
};

} // namespace Orvo::Velmora
