// Has shaders compiled ahead of their first use: some at start, and others for each scene, behind the loading screen.
// The travel system must have woken before these components.
#pragma once

#include "core/foundation/Singleton.h"
#include "platform/assets/AssetReference.h"

namespace Platform {
class ShaderVariantCollection;
}

namespace Orvo::Velmora {

/// Named rather than held, so that only the present scene's collections and their materials are in memory.
using ShaderVariantCollections = std::vector<AssetReference>;

struct ScenesVariantsCollections {
    std::vector<std::string> Scenes; ///< Exactly as they are given to the travel system.
    ShaderVariantCollections Collections;
};

class ShaderVariantsSystem final : public Singleton<ShaderVariantsSystem> {
public:
    void OnStart() override;
    void OnDestroy() override;

    void Load(const ShaderVariantCollections& collections);
    void Unload(const ShaderVariantCollections& collections);
    /// A collection comes once for each entry that lists it with the scene.
    ShaderVariantCollections GetSceneCollections(const std::string& inSceneName) const;

    ShaderVariantCollections AlwaysLoadedCollections;
    std::vector<ScenesVariantsCollections> ScenesCollections;

protected:
    void OnAwake() override;

private:
    void OnActiveSceneLoaded(const std::string& sceneName);
    void OnActiveSceneUnloaded(const std::string& sceneName);

    std::map<AssetReference, Asset<ShaderVariantCollection>> m_loaded;
};

/// Warms up one collection after each travel, when the scene's cast is there too.
class ShaderVariantsCollectionLoader final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override;

    Asset<Platform::ShaderVariantCollection> ShaderVariantCollection;

private:
    Step<> OnLoadComplete();
};

/// A marker, with no behaviour.
class ShaderCollector final : public Component {};

} // namespace Orvo::Velmora
