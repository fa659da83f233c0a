// A bundle that the look-tuning tool downloads: a content archive of templates, materials and shaders. Its assets
// load into a store of their own, above the game's content (so that a bundle's shader may include the game's files,
// and nothing of the game's is hidden or replaced). Loading reads data only: no component of a template wakes.
// Unloading lets go of everything loaded from the bundle; what is still in use is emptied, as with any unloaded asset.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AssetStore;
class Bundle;
class DataAsset;
} // namespace Platform

namespace Orvo::VKZ {

class LookTuningBundle {
public:
    /// Throws ContentError for bytes that are not a bundle.
    static std::shared_ptr<LookTuningBundle> FromBytes(std::string url, std::string bytes);
    ~LookTuningBundle();

    /// The addresses of its assets, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    /// Throws DataError for an asset that does not load.
    std::vector<Asset<DataAsset>> LoadAllAssets();
    void Unload();
    /// Every bundle that the tool downloaded and that is still loaded: nothing of the game's own content.
    static void UnloadAllFetched();

    const std::string& Url() const { return m_url; }

private:
    LookTuningBundle() = default;

    std::string m_url;
    std::shared_ptr<Platform::Bundle> m_bundle;
    std::unique_ptr<Platform::AssetStore> m_store;
};

} // namespace Orvo::VKZ
