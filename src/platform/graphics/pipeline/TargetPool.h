// Render textures that are lent out and taken back, so that no frame has to make one.
#pragma once

#include "platform/graphics/Texture.h"

namespace Platform {

class TargetPool {
public:
    /// Its contents are undefined. It counts as taken for as long as anybody holds it.
    Asset<RenderTexture> Take(const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Bilinear);
    /// Frees those that have lain idle for some frames.
    void EndFrame();

    int Count() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        bool IsTaken() const { return Texture.Shared().use_count() > 1; }

        Asset<RenderTexture> Texture;
        int IdleFrames = 0;
    };

    std::vector<Entry> m_entries;
};

} // namespace Platform
