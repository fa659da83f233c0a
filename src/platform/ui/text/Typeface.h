// A font file opened with FreeType: the measures of its glyphs in ems, and their pictures at any pixel size.
// Digits all have one width and are never kerned, so that a running number stands still.
#pragma once

#include "platform/math/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Platform::UI {

class Typeface {
public:
    struct Glyph {
        int Index = 0; ///< 0 is the font's picture for a character that it lacks.
        float Advance = 0.0f;
    };

    /// Valid until the next call of Rasterize.
    struct Bitmap {
        Vec2i Size;
        Vec2i Offset;                      ///< Of its bottom left corner from the pen, y up.
        std::span<const uint8_t> Coverage; ///< Rows from the top.
        int Pitch = 0;
    };

    /// Throws std::runtime_error for a damaged file.
    explicit Typeface(std::vector<uint8_t> file);
    /// Without a file: every character is an empty box, which is what a damaged font shows.
    Typeface();
    ~Typeface();

    /// Different for every typeface ever opened.
    int Id() const { return m_id; }
    float CapHeight() const { return m_capHeight; }
    Glyph Find(char32_t character) const;
    float Kerning(char32_t left, char32_t right) const;
    /// `shift` moves the picture right by a part of a pixel.
    Bitmap Rasterize(int glyph, float pixelsPerEm, float shift) const;

private:
    struct Face;

    Bitmap RasterizeBox(float pixelsPerEm) const;

    std::unique_ptr<Face> m_face;
    mutable std::vector<uint8_t> m_box;
    int m_id;
    float m_capHeight = 0.7f;
};

} // namespace Platform::UI
