/*
 * Loads and warms up shader collections, and lets them go again as scenes change. The system loads
 * its permanent set in OnStart, then follows the travel system's scene events, looking up each
 * scene's collections by name. Its map of loaded assets is what holds them, so removing an entry
 * gives up the system's hold. The separate loader component warms up a single collection of its
 * own when a travel completes.
 */
#include "content/shaders/ShaderVariantsSystem.h"

#include "core/travel/TravelSystem.h"
#include "platform/assets/AssetStore.h"
#include "platform/graphics/Material.h"

namespace Orvo::Velmora {

REFLECT(ScenesVariantsCollections) {
    FIELD(Scenes);
    FIELD(Collections);
}

REFLECT(ShaderVariantsSystem, Singleton<ShaderVariantsSystem>) {
    FIELD(AlwaysLoadedCollections);
    FIELD(ScenesCollections);
}

void ShaderVariantsSystem::OnAwake() {
    TravelSystem& travel = *TravelSystem::Instance();
    travel.SubscribeToActiveSceneLoaded({this, &ShaderVariantsSystem::OnActiveSceneLoaded});
    travel.SubscribeToActiveSceneUnloaded({this, &ShaderVariantsSystem::OnActiveSceneUnloaded});
}

void ShaderVariantsSystem::OnStart() {
    Singleton::OnStart();
    Load(AlwaysLoadedCollections);
}

void ShaderVariantsSystem::OnDestroy() {
    // The travel system may already be gone at teardown, so it is checked here, unlike in OnAwake.
    // The object and method pairs must match those subscribed there.
    if (const Ref<TravelSystem> travel = TravelSystem::Instance()) {
        travel->UnsubscribeToActiveSceneLoaded({this, &ShaderVariantsSystem::OnActiveSceneLoaded});
        travel->UnsubscribeToActiveSceneUnloaded({this, &ShaderVariantsSystem::OnActiveSceneUnloaded});
    }
    Singleton::OnDestroy();
}

void ShaderVariantsSystem::Load(const ShaderVariantCollections& collections) {
    for (const AssetReference& reference : collections) {
        // The map has one entry per reference, so a duplicate in the list loads into the same
        // entry again and a single erase removes it.
        m_loaded[reference] = Assets().Load<ShaderVariantCollection>(reference.RuntimeKey());
        m_loaded[reference]->WarmUp();
    }
}

void ShaderVariantsSystem::Unload(const ShaderVariantCollections& collections) {
    for (const AssetReference& reference : collections)
        m_loaded.erase(reference);
    // Must follow the erasing, since an asset still held by the map counts as used. An empty list
    // skips the release, so a scene without collections does not pay for it.
    if (!collections.empty())
        Assets().ReleaseUnused();
}

ShaderVariantCollections ShaderVariantsSystem::GetSceneCollections(const std::string& inSceneName) const {
    ShaderVariantCollections collections;
    for (const ScenesVariantsCollections& entry : ScenesCollections) {
        // Counting, rather than adding per match, takes an entry's collections once even if it
        // names the scene twice. The name must match exactly; an unlisted scene gives an empty
        // list.
        if (std::ranges::count(entry.Scenes, inSceneName) > 0)
            collections.insert(collections.end(), entry.Collections.begin(), entry.Collections.end());
    }
    return collections;
}

void ShaderVariantsSystem::OnActiveSceneLoaded(const std::string& sceneName) {
    Load(GetSceneCollections(sceneName));
}

void ShaderVariantsSystem::OnActiveSceneUnloaded(const std::string& sceneName) {
    Unload(GetSceneCollections(sceneName));
}

REFLECT(ShaderVariantsCollectionLoader, Component) {
    FIELD(ShaderVariantCollection);
}

void ShaderVariantsCollectionLoader::OnWake() {
    TravelSystem::Instance()->SubscribeToLoadComplete({this, &ShaderVariantsCollectionLoader::OnLoadComplete});
}

void ShaderVariantsCollectionLoader::OnDestroy() {
    if (const Ref<TravelSystem> travel = TravelSystem::Instance())
        travel->UnsubscribeFromLoadComplete({this, &ShaderVariantsCollectionLoader::OnLoadComplete});
}

// The warm-up comes first, and the step then stays unfinished for one more frame. With no
// collection set it still waits that frame.
Step<> ShaderVariantsCollectionLoader::OnLoadComplete() {
    if (ShaderVariantCollection)
        ShaderVariantCollection->WarmUp();
    co_await NextFrame();
}

REFLECT(ShaderCollector, Component) {}

} // namespace Orvo::Velmora
