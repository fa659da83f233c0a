#include "platform/graphics/pipeline/TargetPool.h"

namespace Platform {

namespace {

/// Of the same kind but another size: what a camera whose picture was resized took before.
bool IsResized(const RenderTextureDescriptor& old, RenderTextureDescriptor descriptor) {
    descriptor.Width = old.Width;
    descriptor.Height = old.Height;
    return old == descriptor;
}

} // namespace

Asset<RenderTexture> TargetPool::Take(const RenderTextureDescriptor& descriptor, FilterMode filter) {
    auto entry = std::ranges::find_if(m_entries, [&](const Entry& candidate) {
        return !candidate.IsTaken() && candidate.Texture->Descriptor() == descriptor;
    });
    if (entry == m_entries.end()) {
        // A picture whose size follows the frame rate changes it every few frames: the driver's copies of the sizes
        // it had would pile up if each waited out its idle frames. One not taken this frame makes way at once.
        std::erase_if(m_entries, [&](const Entry& idle) {
            return !idle.IsTaken() && idle.TakenInFrame != m_frame && IsResized(idle.Texture->Descriptor(), descriptor);
        });
        entry = m_entries.insert(m_entries.end(), {MakeAsset<RenderTexture>(descriptor)});
    }
    entry->IdleFrames = 0;
    entry->TakenInFrame = m_frame;
    entry->Texture->Filter = filter;
    entry->Texture->ComparesDepth = false;
    return entry->Texture;
}

void TargetPool::EndFrame() {
    constexpr int MostIdleFrames = 8;
    for (Entry& entry : m_entries)
        entry.IdleFrames = entry.IsTaken() ? 0 : entry.IdleFrames + 1;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.IdleFrames > MostIdleFrames; });
    ++m_frame;
}

} // namespace Platform
