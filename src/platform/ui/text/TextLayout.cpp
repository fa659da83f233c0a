/*
 * Turns characters into placed glyphs once, then cuts them into lines as often as the width
 * changes. Shape takes out tags and control characters and lays the rest along one endless line.
 * Wrap only picks index ranges from that, so wrapping again needs no typeface. It leaves at least
 * one line, even for an empty text.
 */
#include "platform/ui/text/TextLayout.h"

#include "platform/ui/text/Typeface.h"
#include "platform/ui/text/Unicode.h"

#include <algorithm>

namespace Platform::UI {
namespace {

constexpr std::u32string_view OpeningTag = U"<color=", ClosingTag = U"</color>";
constexpr float WrapTolerance = 1e-3f; ///< A text must fit the width that it asked for itself, rounding or not.

std::optional<Color> ParseTint(std::u32string_view text) {
    const std::pair<std::u32string_view, Color> named[] = {{U"white", Color::White}, {U"black", Color::Black},
                                                           {U"red", Color::Red},     {U"green", Color::Green},
                                                           {U"blue", Color::Blue},   {U"yellow", Color::Yellow}};
    for (const auto& [name, color] : named) {
        if (name == text)
            return color;
    }
    std::string digits;
    Encode(text, digits);
    return Color::Parse(digits);
}

} // namespace

void TextLayout::Shape(std::u32string_view text, const Typeface& typeface, const Style& style) {
    m_glyphs.clear();
    m_glyphs.reserve(text.size());
    m_tints.clear();
    float pen = 0.0f;
    while (!text.empty()) {
        if (const size_t tag = style.Markup ? ReadTag(text) : 0) {
            text.remove_prefix(tag);
            continue;
        }
        const char32_t character = style.Capitals ? ToUpper(text.front()) : text.front();
        text.remove_prefix(1);
        // Skipped before kerning, so the letters on either side still kern with each other. A line
        // break stays as a glyph, for Wrap to find.
        if (character == ZeroWidthSpace || (character < U' ' && character != U'\n'))
            continue;
        if (!m_glyphs.empty())
            pen += style.Tracking + typeface.Kerning(m_glyphs.back().Character, character);
        const Typeface::Glyph glyph = typeface.Find(character);
        const auto tint = m_tints.empty() ? std::nullopt : std::optional(m_tints.back());
        m_glyphs.push_back({character, glyph.Index, pen, glyph.Advance, tint});
        pen += glyph.Advance;
    }
    Wrap(Math::Infinity);
}

// An opening tag that names red has its closing bracket at index 10, so red is pushed and 11
// returned. An unknown colour or a missing bracket gives 0, and the tag is then shown as text. A
// closing tag with nothing open is still swallowed.
size_t TextLayout::ReadTag(std::u32string_view text) {
    if (text.starts_with(ClosingTag)) {
        if (!m_tints.empty())
            m_tints.pop_back();
        return ClosingTag.size();
    }
    const size_t end = text.starts_with(OpeningTag) ? text.find(U'>') : text.npos;
    if (end == text.npos)
        return 0;
    const std::optional<Color> tint = ParseTint(text.substr(OpeningTag.size(), end - OpeningTag.size()));
    if (!tint)
        return 0;
    m_tints.push_back(*tint);
    return end + 1;
}

void TextLayout::Wrap(float width) {
    m_lines.clear();
    size_t first = 0, lastWord = 0;
    for (size_t at = 0; at < m_glyphs.size(); ++at) {
        const Glyph& glyph = m_glyphs[at];
        if (glyph.Character == U'\n') {
            AddLine(first, at);
            first = at + 1;
        } else if (glyph.Character == U' ') {
            lastWord = at + 1;
        } else if (at > first && glyph.X + glyph.Advance - m_glyphs[first].X > width + WrapTolerance) {
            // Breaks at the last word's start, or before this glyph when a single word fills the
            // line. With glyphs 1 em wide and a width of 5, "ab cdef" overflows at the e and
            // becomes "ab" and "cdef".
            const size_t next = lastWord > first ? lastWord : at;
            AddLine(first, next);
            first = next;
        }
    }
    AddLine(first, m_glyphs.size());
}

void TextLayout::AddLine(size_t first, size_t end) {
    // Spaces at the end are left out of the width, as they would push centred or right-aligned
    // text aside.
    while (end > first && m_glyphs[end - 1].Character == U' ')
        --end;
    const float width = end > first ? m_glyphs[end - 1].X + m_glyphs[end - 1].Advance - m_glyphs[first].X : 0.0f;
    m_lines.push_back({first, end, width});
}

float TextLayout::Width() const {
    return m_lines.empty() ? 0.0f : std::ranges::max(m_lines, {}, &Line::Width).Width;
}

} // namespace Platform::UI
