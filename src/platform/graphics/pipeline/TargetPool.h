// Render textures that are lent out and taken back, so that no frame has to make one.
#pragma once

#include "platform/graphics/Texture.h"

namespace Platform {

class TargetPool {
public:
    /// Its contents are undefined. It counts as taken for as long as anybody holds it. Making one lets go at once of
    /// those of the same kind but another size that lie idle and were not taken this frame.
    Asset<RenderTexture> Take(const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Bilinear);
    /// Frees those that have lain idle for some frames.
    void EndFrame();

    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        bool IsTaken() const { return Texture.Shared().use_count() > 1; }

        Asset<RenderTexture> Texture;
        int IdleFrames = 0;
        uint64_t TakenInFrame = 0;
    };

    std::vector<Entry> m_entries;
    uint64_t m_frame = 0;
};

} // namespace Platform
