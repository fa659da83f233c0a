/*
 * Numbers renderers by their place in one table and looks them up in both directions. Id to
 * renderer is a plain index; renderer to id goes through the cache if one was built, or else
 * through a search of the table. Filling or clearing the table drops the cache, but changing
 * MeshRenderers directly does not, so the cache must then be rebuilt.
 */
#include "visuals/occlusion/MeshRenderersReferenceSystem.h"

namespace Orvo::Velmora {

REFLECT(MeshRenderersReferenceSystem, Singleton<MeshRenderersReferenceSystem>) {
    FIELD(MeshRenderers);
}

void MeshRenderersReferenceSystem::FetchMeshRenderers() {
    MeshRenderers = FindComponents<MeshRenderer>();
    MeshRenderersIndices.reset();
}

void MeshRenderersReferenceSystem::ClearMeshRenderers() {
    MeshRenderers.clear();
    MeshRenderersIndices.reset();
}

Ref<MeshRenderer> MeshRenderersReferenceSystem::GetMeshRenderer(uint32_t id) const {
    return id < MeshRenderers.size() ? MeshRenderers[id] : nullptr;
}

uint32_t MeshRenderersReferenceSystem::GetMeshRendererId(const MeshRenderer* renderer) const {
    if (MeshRenderersIndices) {
        const auto found = MeshRenderersIndices->find(renderer);
        return found == MeshRenderersIndices->end() ? InvalidRendererId : found->second;
    }
    for (size_t i = 0; i < MeshRenderers.size(); ++i) {
        if (renderer && MeshRenderers[i].Get() == renderer)
            return static_cast<uint32_t>(i);
    }
    return InvalidRendererId;
}

void MeshRenderersReferenceSystem::UpdateMeshRenderersIdCache() {
    // Replaces an earlier cache with an empty map, so that no entry of an old table survives.
    MeshRenderersIndices.emplace();
    for (size_t i = 0; i < MeshRenderers.size(); ++i) {
        if (MeshRenderers[i]) // the first entry wins, as in the search without a cache
            MeshRenderersIndices->emplace(MeshRenderers[i].Get(), static_cast<uint32_t>(i));
    }
}

} // namespace Orvo::Velmora
