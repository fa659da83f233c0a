// One texture that holds every glyph at every size that was drawn lately, packed on shelves. It also has a solid
// patch, so that plain shapes and text can share a draw call.
#pragma once

#include "platform/graphics/Texture.h"
#include "platform/math/Bounds.h"

#include <unordered_map>

namespace Platform::UI {

class Typeface;

class GlyphAtlas {
public:
    struct Entry {
        Rect Pixels; ///< From the pen; empty for a glyph with no picture.
        Rect Uv;
    };

    /// Small glyphs are kept at this many places within a pixel, for even spacing.
    static constexpr int SubpixelSteps = 4;

    GlyphAtlas();

    /// When there is no room for a new glyph, it comes back empty and the atlas is full.
    Entry Find(const Typeface& typeface, int glyph, float pixelsPerEm, int subpixel);
    bool IsFull() const { return m_full; }
    /// These make every earlier entry stale. Grow is false at the largest size.
    void Clear();
    bool Grow();

    const Asset<Texture>& Picture() const { return m_texture; }
    Vec2 SolidUv() const;

private:
    struct Shelf {
        int Y = 0, Height = 0, Used = 0;
    };

    std::optional<Vec2i> Reserve(Vec2i size);

    Asset<Texture> m_texture;
    std::unordered_map<uint64_t, Entry> m_entries;
    std::vector<Shelf> m_shelves;
    int m_side;
    bool m_full = false;
};

} // namespace Platform::UI
