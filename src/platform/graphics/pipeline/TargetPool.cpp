#include "platform/graphics/pipeline/TargetPool.h"

namespace Platform {

Asset<RenderTexture> TargetPool::Take(const RenderTextureDescriptor& descriptor, FilterMode filter) {
    auto entry = std::ranges::find_if(m_entries, [&](const Entry& candidate) {
        return !candidate.IsTaken() && candidate.Texture->Descriptor() == descriptor;
    });
    if (entry == m_entries.end())
        entry = m_entries.insert(entry, {MakeAsset<RenderTexture>(descriptor)});
    entry->IdleFrames = 0;
    entry->Texture->Filter = filter;
    entry->Texture->ComparesDepth = false;
    return entry->Texture;
}

void TargetPool::EndFrame() {
    constexpr int MostIdleFrames = 8;
    for (Entry& entry : m_entries)
        entry.IdleFrames = entry.IsTaken() ? 0 : entry.IdleFrames + 1;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.IdleFrames > MostIdleFrames; });
}

} // namespace Platform
