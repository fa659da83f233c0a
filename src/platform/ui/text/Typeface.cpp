/*
 * Opens a font with FreeType and gives a character's glyph and advance, the kerning of a pair, and
 * a glyph's picture. Advances and kernings are divided by the units of an em and cached, while
 * pictures are made at each call. Without a file, a drawn box stands in. The const methods change
 * the caches and FreeType's state without a lock, so one typeface must not be used by two threads
 * at once.
 */
#include "platform/ui/text/Typeface.h"

#include "platform/ui/text/OpenType.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <atomic>
#include <stdexcept>
#include <unordered_map>

namespace Platform::UI {
namespace {

constexpr float FixedPointOne = 64.0f; ///< FreeType counts in 64ths of a pixel.
constexpr float BoxAdvance = 0.6f, BoxWidth = 0.5f;

// Ids count up and are not reused, so a closed typeface's atlas entries are not taken for those of
// a new one.
std::atomic<int> g_nextId = 0;

bool IsDigit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

std::vector<uint8_t> ReadTable(FT_Face face, FT_ULong tag) {
    FT_ULong size = 0;
    // A size of 0 asks for the table's length, and the second call fills it. A font without the
    // table gives an empty one.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &size) != 0)
        return {};
    std::vector<uint8_t> table(size);
    FT_Load_Sfnt_Table(face, tag, 0, table.data(), &size);
    return table;
}

} // namespace

struct Typeface::Face {
    // This also closes Handle, and it runs before File is freed, which FreeType reads for as long
    // as the face is open.
    ~Face() { FT_Done_FreeType(Library); }

    std::vector<uint8_t> File;
    FT_Library Library = nullptr; ///< One for each face, so that fonts can be opened on any thread.
    FT_Face Handle = nullptr;
    OpenTypeFeature TabularDigits, Pairs;
    std::unordered_map<char32_t, Glyph> Glyphs;
    std::unordered_map<uint64_t, float> Kernings;
};

Typeface::Typeface() : m_id(g_nextId++) {}

Typeface::Typeface(std::vector<uint8_t> file) : m_face(std::make_unique<Face>()), m_id(g_nextId++) {
    Face& face = *m_face;
    face.File = std::move(file);
    // A throw here still runs ~Face, as m_face is already built. An em of 0 units is refused
    // because the measures are divided by it.
    if (FT_Init_FreeType(&face.Library) != 0 ||
        FT_New_Memory_Face(face.Library, face.File.data(), FT_Long(face.File.size()), 0, &face.Handle) != 0 ||
        !FT_IS_SCALABLE(face.Handle) || face.Handle->units_per_EM == 0)
        throw std::runtime_error("not a readable outline font");

    face.TabularDigits = OpenTypeFeature::Substitution(ReadTable(face.Handle, TTAG_GSUB), "tnum");
    face.Pairs = OpenTypeFeature::PairPositioning(ReadTable(face.Handle, TTAG_GPOS), "kern");
    if (FT_Load_Char(face.Handle, 'H', FT_LOAD_NO_SCALE) == 0)
        m_capHeight = float(face.Handle->glyph->metrics.horiBearingY) / face.Handle->units_per_EM;
}

Typeface::~Typeface() = default;

Typeface::Glyph Typeface::Find(char32_t character) const {
    // The space gets index 1, which Rasterize leaves blank; index 0 is the box.
    if (!m_face)
        return {character == U' ' ? 1 : 0, BoxAdvance};
    if (const auto known = m_face->Glyphs.find(character); known != m_face->Glyphs.end())
        return known->second;

    const auto indexOf = [this](char32_t wanted) {
        const int index = int(FT_Get_Char_Index(m_face->Handle, wanted));
        return IsDigit(wanted) ? m_face->TabularDigits.Substitute(index) : index;
    };
    // Even tabular digits may differ by a unit or two, and some fonts have none.
    FT_Fixed advance = 0;
    FT_Get_Advance(m_face->Handle, indexOf(IsDigit(character) ? U'0' : character), FT_LOAD_NO_SCALE, &advance);
    return m_face->Glyphs[character] = {indexOf(character), float(advance) / m_face->Handle->units_per_EM};
}

float Typeface::Kerning(char32_t left, char32_t right) const {
    if (!m_face || IsDigit(left) || IsDigit(right))
        return 0.0f;
    const auto [entry, isNew] = m_face->Kernings.try_emplace(uint64_t(left) << 32 | right);
    if (isNew)
        entry->second =
            float(m_face->Pairs.Kerning(Find(left).Index, Find(right).Index)) / m_face->Handle->units_per_EM;
    return entry->second;
}

Typeface::Bitmap Typeface::Rasterize(int glyph, float pixelsPerEm, float shift) const {
    if (!m_face)
        return glyph == 0 ? RasterizeBox(pixelsPerEm) : Bitmap{};
    const FT_Face face = m_face->Handle;
    FT_Vector offset{FT_Pos(shift * FixedPointOne), 0};
    // The transform stays on the face, so it is set at each call, even for no shift. A shift of
    // 0.25 is 16 of the 64 parts.
    FT_Set_Transform(face, nullptr, &offset);
    // Light hinting sharpens horizontal edges and leaves the widths, and so the layout, as they are.
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(pixelsPerEm * FixedPointOne), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0)
        return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A picture of 13 rows whose top is 10 above the baseline has its bottom at -3. Coverage
    // points into FreeType's own buffer, which is not kept for the caller.
    return {.Size = Vec2i(bitmap.width, bitmap.rows),
            .Offset = Vec2i(face->glyph->bitmap_left, face->glyph->bitmap_top - int(bitmap.rows)),
            .Coverage = {bitmap.buffer, size_t(bitmap.pitch) * bitmap.rows},
            .Pitch = bitmap.pitch};
}

Typeface::Bitmap Typeface::RasterizeBox(float pixelsPerEm) const {
    const Vec2i size(glm::ceil(Vec2(BoxWidth, m_capHeight) * pixelsPerEm));
    m_box.assign(size_t(size.x) * size.y, UINT8_MAX);
    // Clears the inside and leaves a frame one pixel thick. At 20 pixels an em the box is 10 by
    // 14; one less than 3 pixels wide or high stays solid.
    for (int y = 1; y + 1 < size.y; ++y) {
        for (int x = 1; x + 1 < size.x; ++x)
            m_box[y * size.x + x] = 0;
    }
    return {.Size = size, .Offset = {}, .Coverage = m_box, .Pitch = size.x};
}

} // namespace Platform::UI
