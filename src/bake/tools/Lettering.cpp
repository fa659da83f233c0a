/*
 * Draws a line of text by rasterizing each letter with stb_truetype and blending its coverage into
 * a canvas. Lettering reads and parses the font once; Draw then measures the whole line, picks one
 * scale for it and moves a pen along the baseline from letter to letter.
 */
#include "bake/tools/Lettering.h"

#include <stb_truetype.h>

#include <filesystem>

namespace Orvo::Bake {

struct Lettering::Face {
    /// In the font's own units.
    float Advance(char32_t letter) const {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&Info, static_cast<int>(letter), &advance, nullptr);
        return static_cast<float>(advance);
    }

    float CapitalHeight() const {
        int top = 0;
        stbtt_GetCodepointBox(&Info, 'H', nullptr, nullptr, nullptr, &top);
        return static_cast<float>(top);
    }

    void Draw(Canvas& canvas, char32_t letter, Vec2 pen, float scale, Color color) const {
        Vec2i size, corner;
        unsigned char* coverage =
            stbtt_GetCodepointBitmapSubpixel(&Info, scale, scale, glm::fract(pen.x), 0.0f, static_cast<int>(letter),
                                             &size.x, &size.y, &corner.x, &corner.y);
        // Letters without an outline, such as a space, have no bitmap. Its rows run downwards
        // while the canvas counts upwards, so y is subtracted.
        for (int y = 0; coverage && y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                canvas.Blend(Math::FloorToInt(pen.x) + corner.x + x, Math::RoundToInt(pen.y) - 1 - corner.y - y,
                             color.WithAlpha(color.A * static_cast<float>(coverage[y * size.x + x]) / 255.0f));
        stbtt_FreeBitmap(coverage, nullptr);
    }

    // Info points into these bytes, so they must stay unchanged and in place as long as it is
    // used. They come first because the constructor fills them by position.
    std::string Bytes;
    stbtt_fontinfo Info{};
};

Lettering::Lettering(Job& job, const std::string& font) : m_face(std::make_unique<Face>(Face{job.Read(font)})) {
    if (!stbtt_InitFont(&m_face->Info, reinterpret_cast<const unsigned char*>(m_face->Bytes.data()), 0))
        throw std::runtime_error(font + " is not a font");
}

// Defined here, where Face is complete, as unique_ptr needs for deleting it.
Lettering::~Lettering() = default;

void Lettering::Draw(Canvas& canvas, std::string_view text, Rect box, Color color) const {
    // A path is the standard library's one converter from UTF-8 that is not deprecated.
    const std::u32string letters = std::filesystem::path(std::u8string(text.begin(), text.end())).u32string();
    Vec2 size(0.0f, m_face->CapitalHeight());
    for (const char32_t letter : letters)
        size.x += m_face->Advance(letter);
    const float scale = std::min(box.Height / size.y, box.Width / size.x);

    Vec2 pen = box.Center() - 0.5f * scale * size;
    for (const char32_t letter : letters) {
        m_face->Draw(canvas, letter, pen, scale, color);
        pen.x += scale * m_face->Advance(letter);
    }
}

} // namespace Orvo::Bake
