/*
 * Rasterizes a glyph once for each rounded size and subpixel place, copies it into a shared
 * texture, and tells where it lies. A lookup ends at the cached entry, or else goes on through
 * rasterizing, reserving room and copying. When Reserve finds no room, the atlas is marked full
 * and the glyph comes back empty. It stays so marked until Clear or Grow, which both drop all
 * entries and shelves.
 */
#include "platform/ui/text/GlyphAtlas.h"

#include "platform/ui/text/Typeface.h"

namespace Platform::UI {
namespace {

constexpr int FirstSide = 1024, LargestSide = 4096;
constexpr int SolidSide = 4;
constexpr int Gap = 1;
constexpr int ShelfStep = 8;      ///< Shelf heights are multiples of this, so that similar glyphs share one.
constexpr float SizeSteps = 4.0f; ///< Sizes for each pixel.
constexpr float LargestEm = 1000.0f;

} // namespace

GlyphAtlas::GlyphAtlas() : m_side(FirstSide) {
    Clear();
}

void GlyphAtlas::Clear() {
    m_texture = MakeAsset<Texture>(m_side, m_side, TextureFormat::R8);
    m_entries.clear();
    m_shelves = {{0, ShelfStep, SolidSide + Gap}};
    m_full = false;
    for (int y = 0; y < SolidSide; ++y)
        std::ranges::fill(m_texture->EditBytes().subspan(y * m_side, SolidSide), UINT8_MAX);
}

bool GlyphAtlas::Grow() {
    if (m_side == LargestSide)
        return false;
    // The side doubles first, because Clear makes the texture from it.
    m_side *= 2;
    Clear();
    return true;
}

Vec2 GlyphAtlas::SolidUv() const {
    return Vec2(0.5f * SolidSide / float(m_side));
}

GlyphAtlas::Entry GlyphAtlas::Find(const Typeface& typeface, int glyph, float pixelsPerEm, int subpixel) {
    const int size = Math::RoundToInt(std::min(pixelsPerEm, LargestEm) * SizeSteps);
    if (size <= 0)
        return {};
    // The size is at most 4000 quarter pixels and so fits its 16 bits. A glyph index must stay
    // below 65536, or it would run into the typeface's id.
    const uint64_t key = uint64_t(typeface.Id()) << 40 | uint64_t(glyph) << 24 | uint64_t(size) << 8 | subpixel;
    if (const auto known = m_entries.find(key); known != m_entries.end())
        return known->second;

    const Typeface::Bitmap bitmap = typeface.Rasterize(glyph, float(size) / SizeSteps, float(subpixel) / SubpixelSteps);
    if (bitmap.Coverage.empty())
        return m_entries[key] = {};
    const std::optional<Vec2i> corner = Reserve(bitmap.Size + Gap);
    if (!corner) {
        m_full = true;
        return {};
    }
    const std::span<uint8_t> texels = m_texture->EditBytes();
    for (int row = 0; row < bitmap.Size.y; ++row) {
        // Bitmap rows come from the top but the texture's go up, so row 0 of a glyph 10 rows high
        // lands at the corner's y + 9.
        const size_t to = size_t(corner->y + bitmap.Size.y - 1 - row) * m_side + corner->x;
        std::ranges::copy(bitmap.Coverage.subspan(row * bitmap.Pitch, bitmap.Size.x), texels.begin() + to);
    }
    return m_entries[key] = {
               Rect::FromMinMax(bitmap.Offset, bitmap.Offset + bitmap.Size),
               Rect::FromMinMax(Vec2(*corner) / float(m_side), Vec2(*corner + bitmap.Size) / float(m_side))};
}

std::optional<Vec2i> GlyphAtlas::Reserve(Vec2i size) {
    // A glyph 9 texels high takes 10 with its gap, and so a shelf of 16.
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : m_shelves) {
        if (shelf.Height == height && shelf.Used + size.x <= m_side)
            return Vec2i(std::exchange(shelf.Used, shelf.Used + size.x), shelf.Y);
    }
    const int top = m_shelves.back().Y + m_shelves.back().Height;
    if (top + height > m_side || size.x > m_side)
        return std::nullopt;
    m_shelves.push_back({top, height, size.x});
    return Vec2i(0, top);
}

} // namespace Platform::UI
