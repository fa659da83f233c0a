/*
 * Serves textures by URI from files on disk and downloads those it lacks. AcquireTexture queues a
 * load job for a known image, joins a download in progress, or starts one; a finished download
 * becomes a known image and goes through the same queue. ProcessJobs drains that queue in rounds,
 * and the jobs hand the textures to the callbacks. Init has to come first, since it sets the
 * paths, fills the map from the index and starts the loop.
 */
#include "content/cache/CacheSystem.h"

#include "core/util/StringUtils.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/net/HttpClient.h"

namespace Orvo::Velmora {
namespace {

namespace fs = std::filesystem;

/// A query may hold a signature.
std::string ForLog(const std::string& uri) {
    // Without a "?", find returns npos and substr keeps the whole text.
    return uri.substr(0, uri.find('?'));
}

/// From the last "." up to the query. None when that would not be safe as the end of a file name.
std::optional<std::string> ExtensionOf(const std::string& uri) {
    const size_t dot = uri.rfind('.');
    if (dot == uri.npos)
        return std::nullopt;
    // "a/b.png?x=1" gives ".png". With no query the count runs past the end, and substr cuts it
    // there.
    const std::string extension = uri.substr(dot, uri.find('?', dot) - dot);
    const auto isUnsafe = [](unsigned char c) { return c == '/' || c == '\\' || std::iscntrl(c); };
    return std::ranges::any_of(extension, isUnsafe) ? std::nullopt : std::optional(extension);
}

// Owns the jobs by value, so they live as long as the step does. They run one after another: once
// the first has loaded the image, the later ones find it in memory.
Step<> RunJobs(CachedDataJobs queue) {
    for (const std::unique_ptr<CachedDataJob>& job : queue.Jobs)
        co_await job->Execute();
}

} // namespace

REFLECT(CacheSystem, BaseSystem<CacheSystem>) {
    FIELD(ResourcesProcessingMaxNum);
}

const fs::path& CacheSystem::GetStoragePath() {
    return Application::PersistentDataFolder();
}

Step<> CacheSystem::Init() {
    Log::Info("Storage Path {0}", GetStoragePath().string());
    CachePath = GetStoragePath() / "Cache";
    TexturesPath = CachePath / "textures";
    // create_directories also returns false when the folder already exists, so only the error code
    // tells a failure.
    if (std::error_code error; !fs::create_directories(TexturesPath, error) && error)
        Log::Error("{0}: {1}", TexturesPath.string(), error.message());

    Log::Info("Setup Cache");
    // ResetCache runs Init again, and try_emplace would keep the items of the time before.
    URIToCachedData.clear();
    _resourcesEntries = ResourcesEntries::Load(CachePath / "catalog.json");
    m_indexUnsaved = false;
    for (const ResourcesEntries::Entry& entry : _resourcesEntries.Entries)
        AddResourceCachedData(entry);

    Log::Info("Init Complete!");
    // A repeated Init keeps the loop that is already running, as two would compete for the same
    // queue.
    if (!m_processingLoop.IsRunning())
        m_processingLoop = StartStep(ProcessJobs());
    Inited = true;
    co_await NextFrame();
}

void CacheSystem::OnDestroy() {
    StopAllSteps();
    // The steps that would empty this map have been stopped. Left filled, it would make
    // SaveIndexIfDone hold back the entries not yet written.
    m_downloading.clear();
    SaveIndexIfDone();
    BaseSystem::OnDestroy();
}

void CacheSystem::AddResourceCachedData(const ResourcesEntries::Entry& entry) {
    // The first item of a URI stays: a second entry for it changes nothing in the map.
    if (entry.Type == ResourcesEntries::ResourceType::Texture)
        URIToCachedData.try_emplace(entry.URI, std::make_shared<TextureCachedData>(entry.ResourceTargetPath));
    else
        Log::Error("Unknown Resource type!");
}

std::optional<std::string> CacheSystem::GetResourceFilePath(const std::string& uri) const {
    const auto item = URIToCachedData.find(uri);
    return item != URIToCachedData.end() ? std::optional(item->second->GetFilePath()) : std::nullopt;
}

void CacheSystem::AcquireTexture(const std::string& uri, TextureCallback LoadedCallback) {
    if (!Inited)
        throw std::logic_error("The cache system has not been initialised");
    if (uri.empty()) {
        Log::Error("uri is null, aborting download, triggering cb");
        LoadedCallback(nullptr);
    } else if (const auto item = URIToCachedData.find(uri); item != URIToCachedData.end()) {
        InternalAcquireTexture(item->second, uri, std::move(LoadedCallback));
    } else if (const auto waiting = m_downloading.find(uri); waiting != m_downloading.end()) {
        waiting->second.push_back(std::move(LoadedCallback));
    } else {
        Log::Warning("No cached resource for resource at URI {0}  attempting on demand download", ForLog(uri));
        // The caller is listed before the step starts, so that DownloadOnDemand finds it however
        // soon the download ends.
        m_downloading[uri].push_back(std::move(LoadedCallback));
        StartStep(DownloadOnDemand(uri));
    }
}

void CacheSystem::InternalAcquireTexture(const Item& item, const std::string& uri, TextureCallback callback) {
    // Everything is captured by copy, since the job runs later than this call. After a failed load
    // the callback gets an empty value, and dropping the URI from map and index lets a later
    // request download it again.
    const auto deliver = [this, item, uri, callback = std::move(callback)](bool loaded) {
        callback(item->Value);
        if (!loaded) {
            URIToCachedData.erase(uri);
            _resourcesEntries.Remove(uri);
        }
    };
    PendingCachedDataJobs[item].Jobs.push_back(std::make_unique<TextureCachedDataLoadJob>(item, deliver));
    // Ten requests for one image before a round make ten jobs but one place in this list.
    if (std::ranges::count(CachedDataToProcess, item) == 0)
        CachedDataToProcess.push_back(item);
}

Step<> CacheSystem::ProcessJobs() {
    for (;;) {
        // A callback may ask again for an image that is in memory, which must not keep this frame from ending.
        co_await NextFrame();
        // Swapping in an empty list lets requests that arrive during the round collect for the
        // next one.
        if (!CachedDataToProcess.empty())
            co_await ProcessRound(std::exchange(CachedDataToProcess, {}));
    }
}

Step<> CacheSystem::ProcessRound(std::vector<Item> items) {
    std::vector<StepHandle> batch;
    for (const Item& item : items) {
        // Jobs that are queued for the image from now on wait for a later round.
        if (auto pending = PendingCachedDataJobs.extract(item))
            batch.push_back(StartStep(RunJobs(std::move(pending.mapped()))));
        // With 120 images and a maximum of 50, the batches are 50, 50 and 20. Comparing with the
        // last item finds the end because InternalAcquireTexture lists each image once.
        if (std::ssize(batch) == ResourcesProcessingMaxNum || item == items.back()) {
            for (const StepHandle& run : batch)
                co_await run;
            batch.clear();
        }
    }
}

Step<> CacheSystem::DownloadOnDemand(std::string uri) {
    const DownloadCoroutineResult download = co_await DownloadResource(uri);
    // Taken out before any callback runs, so that a callback asking again after a failure starts a
    // new download instead of joining a finished one. SaveIndexIfDone also counts on this entry
    // being gone.
    auto waiting = m_downloading.extract(uri);
    std::vector<TextureCallback> callbacks = waiting ? std::move(waiting.mapped()) : std::vector<TextureCallback>();
    if (!download.Status) {
        Log::Warning("Error when downloading uri {0}", ForLog(uri));
        // This may be the last download pending: if two others succeeded meanwhile, their entries
        // are written here.
        SaveIndexIfDone();
        for (TextureCallback& callback : callbacks)
            callback(nullptr);
        co_return;
    }
    const ResourcesEntries::Entry entry{uri, ResourcesEntries::ResourceType::Texture, download.FilePath};
    AddResourceCachedData(entry);
    _resourcesEntries.AddUnsaved(entry);
    m_indexUnsaved = true;
    SaveIndexIfDone();
    const auto item = URIToCachedData.find(uri);
    if (item == URIToCachedData.end())
        Log::Error("missing info in UIToCachedData!");
    for (TextureCallback& callback : callbacks)
        item != URIToCachedData.end() ? InternalAcquireTexture(item->second, uri, std::move(callback))
                                      : callback(nullptr);
}

void CacheSystem::SaveIndexIfDone() {
    // While a download is pending, the && stops before the exchange, and the flag stays set for a
    // later call.
    if (m_downloading.empty() && std::exchange(m_indexUnsaved, false))
        _resourcesEntries.Save();
}

Step<DownloadCoroutineResult> CacheSystem::DownloadResource(std::string uri) {
    const std::shared_ptr<HttpCall> call = Http().Send({.Url = uri});
    co_await call->Done();
    const HttpResponse& response = call->Response();
    if (response.Failed()) {
        Log::Info("{0}", response.ErrorText());
        co_return {};
    }
    const std::string tag = response.Header("ETag").value_or("");
    const std::optional<std::string> extension = ExtensionOf(uri);
    // The file name is made of the tag and the extension, so without either there is nowhere to
    // store the body.
    if (response.Body.empty() || tag.empty() || !extension)
        co_return {};

    // An ETag carries quotes and may hold other characters that do not belong in a file name.
    const std::string hash = StringUtils::Base64EncodeSafePath(tag);
    const fs::path file = TexturesPath / (hash + *extension);
    // A file that a power cut left short fails to load, which drops its entry, and the next request downloads it anew.
    if (const Files::Result written = Files::ReplaceUnflushed(file, AsBytes(response.Body)); !written) {
        Log::Info("{0}", written.Error);
        co_return {};
    }
    co_return {.FilePath = file.string(), .Hash = hash, .Status = true};
}

void CacheSystem::ResetCache() {
    DeleteTexturesExcept({});
    // Before Init the index has no path yet. The file must go before Init reads it, or the entries
    // of deleted images would return.
    if (Inited)
        Files::Remove(_resourcesEntries.TargetFile);
    StartStep(Init());
}

Step<> CacheSystem::CleanCache(std::set<std::string> resourcesHashes) {
    Log::Info("Cleaning Cache");
    DeleteTexturesExcept(resourcesHashes);
    co_await NextFrame();
}

void CacheSystem::DeleteTexturesExcept(const std::set<std::string>& hashes) const {
    std::error_code error;
    for (const fs::path& file : fs::directory_iterator(TexturesPath, error)) {
        // The stem is the hash that DownloadResource put into the name: "abc.png" stays if the set
        // holds "abc".
        if (const std::string hash = file.stem().string(); !hashes.contains(hash)) {
            Log::Info("Deleting hash {0}", hash);
            Files::Remove(file);
        }
    }
}

} // namespace Orvo::Velmora
