// The game's way to its content. Content is grouped by label, and a label is available once nothing behind it is
// missing from the device. A track, a roster or a rider carries a dependency key, which the settings map to labels;
// screens ask by key what is missing, how large it is and whether it is on its way.
#pragma once

#include "content/assets/BaseAddressablesAssetLoader.h"
#include "content/labels/AddressablesResults.h"
#include "content/labels/AddressablesSystemSettings.h"
#include "content/labels/BaseAddressablesDependenciesResolver.h"
#include "content/labels/ProgressEvent.h"
#include "core/foundation/BaseSystem.h"
#include "platform/assets/AsyncOperation.h"

namespace Orvo::Velmora {

using DependenciesResolvedForKeyDelegate = Handler<void()>;

class AddressablesSystem final : public BaseSystem<AddressablesSystem> {
public:
    /// Updates the catalogs, then locates and measures each label. InitResult() tells how far it got.
    Step<> Init() override;
    Step<> Uninit() override;
    void OnDestroy() override;

    const AddressablesSystemSettings& Settings() const { return *m_Settings; }
    IAddressablesDependenciesResolver& DependenciesResolver() const { return *m_Downloader; }
    IAddressablesAssetLoader& AssetLoader() const { return *_AssetLoader; }
    const IInitializationResult& InitResult() const { return m_InitResult; }
    /// What CalculateGlobalMissingDependencySize found last.
    const DependencySizeResult& GlobalDependenciesResult() const { return m_GlobalDependencySizeResult; }

    bool HasMissingDependencies(ObjectId key) const;
    bool IsResolving(ObjectId key) const;
    bool IsResolvingAny() const { return m_Downloader && m_Downloader->IsResolvingAny(); }
    bool AnyErrors() const { return m_Downloader && m_Downloader->AnyErrors(); }

    void ResolveMissingDependencies(ObjectId key);
    /// Of every label.
    void ResolveMissingDependencies();
    void StopResolveMissingDependencies() { m_Downloader->StopResolution(); }
    void RetryFailedDependencyResolution() { m_Downloader->RetryFailedResolution(); }

    /// The listener is called whenever a label of the key is set available and leaves none of its labels missing.
    void RegisterOnDependenciesResolved(ObjectId key, DependenciesResolvedForKeyDelegate listener);
    void UnregisterOnDependenciesResolved(ObjectId key, const DependenciesResolvedForKeyDelegate& listener);
    void SetLabelAvailable(const std::string& label);

    Step<DependencySizeResult> CalculateMissingDependencySize(ObjectId key);
    /// Throws for a label that is not configured.
    Step<DependencySizeResult> CalculateMissingDependencySize(std::vector<std::string> labels);
    Step<DependencySizeResult> CalculateGlobalMissingDependencySize();
    Step<UpdateCatalogResult> UpdateCatalogs();

    /// After the login. Until then, secure bundles are asked for with an empty token and device id.
    void SetBackendParams(const std::string& backendToken, const std::string& deviceId);

    void RegisterExceptionHandler(AddressablesExceptionHandler handler);
    void UnregisterExceptionHandler(const AddressablesExceptionHandler& handler);

    void ClearCaches();
    static void ClearDependencyCacheForKeyInternal(const std::string& key);
    static void ClearDependencyCacheForKeyInternal(const Location& key);
    static void ClearCacheForBundle(const std::string& bundleName);
    /// False when no catalog knows the key.
    static bool GetResourceLocations(const std::string& key, Locations& locations);
    static bool GetResourceLocations(const AssetReference& key, Locations& locations);
    static Locations GatherDependenciesFromLocations(const Locations& locations);
    static std::string TransformAddress(const ResourceLocation& location);

    Asset<AddressablesSystemSettings> m_Settings;
    Asset<GameEvent> DependenciesGlobalResolutionSuccess;
    Asset<GameEvent> DependenciesGlobalResolutionFail;
    Asset<ProgressEvent> DependenciesGlobalResolutionProgress;
    Asset<GameEvent> DependenciesResolutionFail; ///< Raised for each label that fails.
    Ref<BaseAddressablesDependenciesResolver> m_Downloader;
    Ref<BaseAddressablesAssetLoader> _AssetLoader;
    bool m_RequireCatalogUpdate = false; ///< Whether the start-up fails when the catalogs cannot be updated.

protected:
    void OnAwake() override;

private:
    struct RuntimeAddressableKey {
        ObjectId Key;
        std::vector<std::shared_ptr<AddressablesLabelInfo>> infos;
        HandlerList<void()> KeyListeners;
    };

    void BuildMaps();
    void SubscribeToResolver();
    void UnsubscribeFromResolver();
    void AddressablesErrorHandler(const OperationHandle& handle, const ContentError& exception);
    Step<bool> InitLabel(std::string label);
    LabelInfos MissingAmong(const std::vector<std::string>* labels) const;

    InitializationResult m_InitResult;
    DependencySizeResult m_GlobalDependencySizeResult;
    std::map<std::string, std::shared_ptr<AddressablesLabelInfo>> m_LabelsInfos;
    std::map<ObjectId, RuntimeAddressableKey> m_RuntimeKeys;
    std::map<std::string, std::vector<RuntimeAddressableKey*>> m_AccelerationKeys; ///< The keys that need each label.
    Signal<const OperationHandle&, const ContentError&> OnAddressablesExceptionHandler;
};

} // namespace Orvo::Velmora
