// Turns a text into lines of glyphs. Everything is in ems, so a layout holds for every size and resolution.
// It keeps its memory from one text to the next.
#pragma once

#include "platform/math/Color.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Platform::UI {

class Typeface;

class TextLayout {
public:
    struct Style {
        float Tracking = 0.0f; ///< Added between letters.
        bool Capitals = false;
        bool Markup = false; ///< Whether <color=#RRGGBB> and </color> are obeyed rather than shown.

        bool operator==(const Style&) const = default;
    };

    struct Glyph {
        char32_t Character = 0;
        int Index = 0;
        float X = 0.0f; ///< From the start of the text, as if it were one line.
        float Advance = 0.0f;
        std::optional<Color> Tint; ///< From the markup.
    };

    struct Line {
        size_t First = 0, End = 0;
        float Width = 0.0f;
    };

    /// Shapes a text. Its lines end only where it says so.
    void Shape(std::u32string_view text, const Typeface& typeface, const Style& style);
    /// Breaks the shaped text anew, at spaces, and inside a word only when that is too wide on its own.
    void Wrap(float width);

    std::span<const Line> Lines() const { return m_lines; }
    std::span<const Glyph> GlyphsOf(const Line& line) const {
        return std::span(m_glyphs).subspan(line.First, line.End - line.First);
    }
    /// Of the widest line.
    float Width() const;

private:
    /// The length of the tag that the text starts with, after obeying it; 0 when there is none.
    size_t ReadTag(std::u32string_view text);
    void AddLine(size_t first, size_t end);

    std::vector<Glyph> m_glyphs;
    std::vector<Line> m_lines;
    std::vector<Color> m_tints; ///< The open tags, while shaping.
};

} // namespace Platform::UI
