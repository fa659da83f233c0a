/*
 * Builds lookup maps from the settings, measures at start-up which labels still need a download,
 * and hands the missing ones to the downloader. OnAwake fills the maps, so it must run before
 * Init, which gives each label its locations and its Available flag. Questions by key go through
 * the settings to labels and from there to those flags. When the downloader reports a label done,
 * SetLabelAvailable flips its flag and calls the listeners of each key that is now complete. The
 * flags sit in shared objects, reached alike from the label map, the keys and the lists given to
 * the downloader.
 */
#include "content/labels/AddressablesSystem.h"

#include "content/secure/HttpUtils.h"
#include "content/secure/SecureProviders.h"
#include "platform/assets/delivery/BundleCache.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/assets/delivery/ResourceManager.h"

namespace Orvo::Velmora {
namespace {

// Locations without Data name no bundle and are skipped.
void ClearBundles(const Locations& locations) {
    for (const Location& location : locations) {
        if (location->Data)
            BundleCache::ClearAllVersions(location->Data->Name);
    }
}

} // namespace

REFLECT(AddressablesSystem, BaseSystem<AddressablesSystem>) {
    FIELD(m_Settings);
    FIELD(DependenciesGlobalResolutionSuccess);
    FIELD(DependenciesGlobalResolutionFail);
    FIELD(DependenciesGlobalResolutionProgress);
    FIELD(DependenciesResolutionFail);
    FIELD(m_Downloader);
    FIELD(_AssetLoader);
    FIELD(m_RequireCatalogUpdate);
}

// The maps come first because resolver events end in SetLabelAvailable, which looks labels up in
// them. Only the object that Instance() returns takes the queue's exception handler, so a second
// one does not replace it.
void AddressablesSystem::OnAwake() {
    BuildMaps();
    if (Instance() == this)
        Loads().ExceptionHandler = {this, &AddressablesSystem::AddressablesErrorHandler};
    if (m_Downloader) {
        m_Downloader->Init(*this);
        SubscribeToResolver();
    }
}

// Unsubscribing comes before Uninit, so that nothing the downloader raises while it shuts down
// reaches this object.
void AddressablesSystem::OnDestroy() {
    if (m_Downloader) {
        UnsubscribeFromResolver();
        m_Downloader->Uninit();
    }
    BaseSystem::OnDestroy();
    // The queue may already be gone, hence the lookup and the null check. The identity test leaves
    // a handler alone that another object has installed.
    if (OperationQueue* loads = Runtime::Find<OperationQueue>();
        loads && loads->ExceptionHandler.ReceiverIdentity() == Identity())
        loads->ExceptionHandler = {};
}

// Links labels and keys both ways. If K needs A and B, K's infos hold the shared records of A and
// B, and K appears in the acceleration lists of both. Labels and keys must be entered before the
// last loop, whose at() calls throw on a missing entry.
void AddressablesSystem::BuildMaps() {
    for (const std::string& label : m_Settings->Labels)
        m_LabelsInfos[label] = std::make_shared<AddressablesLabelInfo>();
    for (const DependencyStruct& entry : m_Settings->DependenciesPerKeys)
        m_RuntimeKeys[entry.Key] = {entry.Key};
    for (const std::string& label : m_Settings->Labels) {
        // The lists point into m_RuntimeKeys. A std::map leaves its nodes in place, so the
        // pointers hold until a key is erased; a container that moves its elements would leave
        // them dangling.
        std::vector<RuntimeAddressableKey*>& keys = m_AccelerationKeys[label] = {};
        for (const ObjectId key : m_Settings->GetKeysByDependency(label))
            keys.emplace_back(&m_RuntimeKeys.at(key))->infos.push_back(m_LabelsInfos.at(label));
    }
}

// Each handler is added under this object as its owner, which is what lets UnsubscribeFromResolver
// remove them with RemoveAll(this). An event added here needs its counterpart there.
void AddressablesSystem::SubscribeToResolver() {
    BaseAddressablesDependenciesResolver& resolver = *m_Downloader;
    resolver.OnDependencyGlobalResolutionSuccess.Add(
        this, [this] { GameEvent::RaiseIfSet(DependenciesGlobalResolutionSuccess); });
    resolver.OnDependencyGlobalResolutionFail.Add(this,
                                                  [this] { GameEvent::RaiseIfSet(DependenciesGlobalResolutionFail); });
    resolver.OnDependencyGlobalResolutionProgress.Add(this, [this](float progress) {
        if (!DependenciesGlobalResolutionProgress)
            return;
        // Completion is written before the event is raised, so listeners read the new value.
        DependenciesGlobalResolutionProgress->Completion = progress;
        DependenciesGlobalResolutionProgress->Raise();
    });
    resolver.OnDependencyResolutionSuccess.Add(this, &AddressablesSystem::SetLabelAvailable);
    resolver.OnDependencyResolutionFail.Add(this, [this] { GameEvent::RaiseIfSet(DependenciesResolutionFail); });
}

void AddressablesSystem::UnsubscribeFromResolver() {
    m_Downloader->OnDependencyGlobalResolutionSuccess.RemoveAll(this);
    m_Downloader->OnDependencyGlobalResolutionFail.RemoveAll(this);
    m_Downloader->OnDependencyGlobalResolutionProgress.RemoveAll(this);
    m_Downloader->OnDependencyResolutionSuccess.RemoveAll(this);
    m_Downloader->OnDependencyResolutionFail.RemoveAll(this);
}

// Does nothing after a successful start-up; Uninit clears the result and so permits another run.
// After a failed one it can simply be called again.
Step<> AddressablesSystem::Init() {
    if (m_InitResult.IsSuccess()) {
        Log::Error("AddressablesSystem reinit, abort");
        co_return;
    }
    m_InitResult.Clear();
    co_await Catalogs().Initialize();
    const UpdateCatalogResult update = co_await UpdateCatalogs();

    // The first label that fails ends the start-up. InitLabel has by then recorded the stage and
    // the label, and the labels after it stay unmeasured.
    for (const std::string& label : m_Settings->Labels) {
        if (!co_await InitLabel(label))
            co_return;
    }
    // A failed catalog update counts as a failure only if m_RequireCatalogUpdate is set. The other
    // two stages can be reported as passed because each label got through both.
    m_InitResult.SetStageResult(InitializationStage::UPDATE_CATALOG, update.Succedeed || !m_RequireCatalogUpdate, "");
    m_InitResult.SetStageResult(InitializationStage::LOAD_RESOURCE_LOCATIONS, true, "");
    m_InitResult.SetStageResult(InitializationStage::CALCULATE_DEPENDENCIES, true, "");
}

Step<bool> AddressablesSystem::InitLabel(std::string label) {
    const std::vector<std::string> labels{label};
    const AsyncHandle<Locations> located = Catalogs().LoadResourceLocations(labels);
    co_await located;
    if (!located.Succeeded()) {
        m_InitResult.SetStageResult(InitializationStage::LOAD_RESOURCE_LOCATIONS, false, label);
        Log::Error("AddressablesSystem failed to LoadResourceLocationsAsync, abort");
        co_return false;
    }
    AddressablesLabelInfo& info = *m_LabelsInfos.at(label);
    info.Locations = located.Result();
    // Bundle entries carry Data and are dropped, which leaves the label's assets. This must
    // precede the measuring below, which reads these same locations from the map.
    std::erase_if(info.Locations, [](const Location& location) { return location->Data.has_value(); });

    const DependencySizeResult missing = co_await CalculateMissingDependencySize(labels);
    if (!missing.Succedeed) {
        Log::Error("AddressablesSystem failed to CalculateMissingDependencySize for label = {0}, abort", label);
        m_InitResult.SetStageResult(InitializationStage::CALCULATE_DEPENDENCIES, false, label);
        co_return false;
    }
    info.Available = missing.BytesSize == 0;
    co_return true;
}

Step<> AddressablesSystem::Uninit() {
    m_InitResult.Clear();
    co_await NextFrame();
}

Step<UpdateCatalogResult> AddressablesSystem::UpdateCatalogs() {
    const AsyncHandle<std::vector<std::string>> check = Catalogs().CheckForUpdates();
    const std::vector<std::string> outdated = co_await check;
    // An empty list alone does not show that the catalogs are current, so the outcome of the check
    // itself decides.
    if (outdated.empty())
        co_return UpdateCatalogResult{check.Succeeded()};

    const OperationHandle update = Catalogs().Update(outdated);
    co_await update;
    co_return UpdateCatalogResult{update.Succeeded()};
}

Step<DependencySizeResult> AddressablesSystem::CalculateMissingDependencySize(ObjectId key) {
    const std::vector<std::string>* labels = m_Settings->GetDepencenciesByKey(key);
    if (labels)
        co_return co_await CalculateMissingDependencySize(*labels);
    Log::Error("Dependency missing for key {0}", key.ToString());
    co_return DependencySizeResult();
}

// Merges the locations of all the labels and asks for one total. They are filled in by InitLabel,
// so a label that has not been through it adds nothing. The labels are taken by value because the
// coroutine may outlive the caller's list. Callers should test Succedeed before they use the size.
Step<DependencySizeResult> AddressablesSystem::CalculateMissingDependencySize(std::vector<std::string> labels) {
    Locations locations;
    for (const std::string& label : labels) {
        const auto info = m_LabelsInfos.find(label);
        if (info == m_LabelsInfos.end()) {
            const std::string message = fmt::format("Requested Label {0} is not available...", label);
            Log::Error("{0}", message);
            throw ContentError(message);
        }
        MergeLocations(locations, info->second->Locations);
    }
    const AsyncHandle<int64_t> size = Resources().GetDownloadSize(locations);
    co_await size;
    if (!size.Succeeded())
        Log::Error("Cannot Calculate Dependency size...");
    co_return DependencySizeResult{size.Succeeded(), size.Result()};
}

// The result is stored even when the measuring failed, so GlobalDependenciesResult() then holds
// the failed one.
Step<DependencySizeResult> AddressablesSystem::CalculateGlobalMissingDependencySize() {
    m_GlobalDependencySizeResult = co_await CalculateMissingDependencySize(m_Settings->Labels);
    co_return m_GlobalDependencySizeResult;
}

// An unknown key or label is logged and answered with false, so false can also mean that the
// question could not be settled. Until Init has measured a label, it counts as missing.
bool AddressablesSystem::HasMissingDependencies(ObjectId key) const {
    const std::vector<std::string>* labels = m_Settings->GetDepencenciesByKey(key);
    if (!labels) {
        Log::Error("Dependency missing for key {0}", key.ToString());
        return false;
    }
    for (const std::string& label : *labels) {
        const auto info = m_LabelsInfos.find(label);
        if (info == m_LabelsInfos.end()) {
            Log::Error("Missing LabelInfos {0}", key.ToString());
            return false;
        }
        if (!info->second->Available)
            return true;
    }
    return false;
}

// Keeps the order of the labels and lists each once: if A and B are missing, {A, B, A} gives A, B.
// Null and unknown labels are passed over without a log. The entries share their info with the
// map, so a later change of Available shows in both.
LabelInfos AddressablesSystem::MissingAmong(const std::vector<std::string>* labels) const {
    LabelInfos missing;
    if (!labels)
        return missing;
    for (const std::string& label : *labels) {
        const auto info = m_LabelsInfos.find(label);
        const bool isListed = std::ranges::count(missing | std::views::keys, label) > 0;
        if (info != m_LabelsInfos.end() && !info->second->Available && !isListed)
            missing.emplace_back(*info);
    }
    return missing;
}

// Only missing labels are passed on, since one that is already available may have no task, and a
// single label without a task makes the downloader answer false.
bool AddressablesSystem::IsResolving(ObjectId key) const {
    std::vector<std::string> labels;
    for (const auto& [label, info] : MissingAmong(m_Settings->GetDepencenciesByKey(key)))
        labels.push_back(label);
    return m_Downloader && m_Downloader->IsResolving(labels);
}

// An unknown key, or one with nothing missing, still reaches the downloader with an empty list. If
// its queue is empty too, it reports global success at once, within this call.
void AddressablesSystem::ResolveMissingDependencies(ObjectId key) {
    m_Downloader->StartResolution(MissingAmong(m_Settings->GetDepencenciesByKey(key)));
}

void AddressablesSystem::ResolveMissingDependencies() {
    m_Downloader->StartResolution(MissingAmong(&m_Settings->Labels));
}

// The key needs an entry in the settings. Nothing is called at registration, even if the key is
// already complete, so callers check HasMissingDependencies themselves.
void AddressablesSystem::RegisterOnDependenciesResolved(ObjectId key, DependenciesResolvedForKeyDelegate listener) {
    if (const auto entry = m_RuntimeKeys.find(key); entry != m_RuntimeKeys.end())
        entry->second.KeyListeners.AddOnce(std::move(listener));
    else
        Log::Error("Register Dep resolved {0}", key.ToString());
}

void AddressablesSystem::UnregisterOnDependenciesResolved(ObjectId key,
                                                          const DependenciesResolvedForKeyDelegate& listener) {
    if (const auto entry = m_RuntimeKeys.find(key); entry != m_RuntimeKeys.end())
        entry->second.KeyListeners.Remove(listener);
}

// The flag is set first so that the test below counts this label. If K needs A and B and A arrives
// first, K is skipped; when B arrives, its listeners are called. The label must be configured, or
// at() throws.
void AddressablesSystem::SetLabelAvailable(const std::string& label) {
    m_LabelsInfos.at(label)->Available = true;
    // Listeners are gathered first and called after the loops, so they can register or unregister
    // without disturbing the iteration. AddOnce makes one that waits on several keys run a single
    // time.
    HandlerList<void()> listeners;
    for (const RuntimeAddressableKey* key : m_AccelerationKeys.at(label)) {
        if (!std::ranges::all_of(key->infos, &AddressablesLabelInfo::Available))
            continue;
        const auto keyListeners = key->KeyListeners.Snapshot();
        for (const DependenciesResolvedForKeyDelegate& listener : *keyListeners)
            listeners.AddOnce(listener);
    }
    listeners.Raise();
}

// Reaches the providers registered at the time of the call; those that do not take backend data
// are skipped by the cast.
void AddressablesSystem::SetBackendParams(const std::string& backendToken, const std::string& deviceId) {
    for (const std::shared_ptr<ResourceProvider>& provider : Resources().Providers) {
        if (auto* initializable = dynamic_cast<InitializableResourceProvider*>(provider.get()))
            initializable->SetBackendData(backendToken, deviceId);
    }
}

void AddressablesSystem::RegisterExceptionHandler(AddressablesExceptionHandler handler) {
    OnAddressablesExceptionHandler.Add(std::move(handler));
}

void AddressablesSystem::UnregisterExceptionHandler(const AddressablesExceptionHandler& handler) {
    OnAddressablesExceptionHandler.Remove(handler);
}

void AddressablesSystem::AddressablesErrorHandler(const OperationHandle& handle, const ContentError& exception) {
    Log::Error("Addressables error: Msg {0} \n StackTrace : {1}", exception.what(), "(not recorded)");
    OnAddressablesExceptionHandler.Raise(handle, exception);
}

void AddressablesSystem::ClearCaches() {
    BundleCache::Clear();
    for (const std::string& label : m_Settings->Labels)
        ClearDependencyCacheForKeyInternal(label);
}

// A key that no catalog knows clears nothing. Otherwise the bundles behind its locations go, in
// all their versions.
void AddressablesSystem::ClearDependencyCacheForKeyInternal(const std::string& key) {
    if (Locations locations; GetResourceLocations(key, locations))
        ClearBundles(GatherDependenciesFromLocations(locations));
}

// Works from the location's own dependency list, without a catalog lookup.
void AddressablesSystem::ClearDependencyCacheForKeyInternal(const Location& key) {
    ClearBundles(key->Dependencies);
}

void AddressablesSystem::ClearCacheForBundle(const std::string& bundleName) {
    BundleCache::ClearAllVersions(bundleName);
}

// The output is overwritten in either case, so it is empty when the result is false.
bool AddressablesSystem::GetResourceLocations(const std::string& key, Locations& locations) {
    locations = Catalogs().Locate(key);
    return !locations.empty();
}

bool AddressablesSystem::GetResourceLocations(const AssetReference& key, Locations& locations) {
    return GetResourceLocations(key.RuntimeKey(), locations);
}

Locations AddressablesSystem::GatherDependenciesFromLocations(const Locations& locations) {
    return BundlesBehind(locations);
}

std::string AddressablesSystem::TransformAddress(const ResourceLocation& location) {
    return HttpUtils::TransformAddressStringEncoded(location.InternalId);
}

} // namespace Orvo::Velmora
