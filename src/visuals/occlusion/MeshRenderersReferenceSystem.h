// Gives every mesh renderer of a track scene a stable number, its index in a table saved with the scene, so that baked
// data can name renderers. The table must not change between the bake and the game.
#pragma once

#include "core/foundation/Singleton.h"
#include "platform/graphics/MeshRenderer.h"

#include <unordered_map>

namespace Orvo::Velmora {

class MeshRenderersReferenceSystem final : public Singleton<MeshRenderersReferenceSystem> {
public:
    static constexpr uint32_t InvalidRendererId = 0xFFFFFFFFu;

    /// Fills the table with every active mesh renderer of the loaded scenes, in the order of loading.
    void FetchMeshRenderers();
    /// Forgets the table and the cache.
    void ClearMeshRenderers();
    int NumRenderers() const { return static_cast<int>(MeshRenderers.size()); }
    /// None for an id beyond the table, and for an entry whose renderer has gone.
    Ref<MeshRenderer> GetMeshRenderer(uint32_t id) const;
    /// InvalidRendererId for a renderer that is not in the table. With a cache, no search is made.
    uint32_t GetMeshRendererId(const MeshRenderer* renderer) const;
    /// Maps every entry of the table to its index.
    void UpdateMeshRenderersIdCache();

    std::vector<Ref<MeshRenderer>> MeshRenderers;
    /// Not saved; built on request.
    std::optional<std::unordered_map<const MeshRenderer*, uint32_t>> MeshRenderersIndices;
};

} // namespace Orvo::Velmora
