/*
 * Shapes a text in ems, wraps and shrinks it to fit a rectangle, and paints it glyph by glyph from
 * the atlas. Paint runs Shape, then FitInto, then PaintGlyphs, and the order matters, as each
 * reads what the one before left in m_layout. Shape and WrapAt remember their last input, so an
 * unchanged text is not shaped anew at each painting, and it is wrapped anew only when the limit
 * differs.
 */
#include "platform/ui/text/Label.h"

#include "platform/assets/AssetStore.h"
#include "platform/ui/drawing/Painter.h"
#include "platform/ui/text/Unicode.h"

namespace Platform::UI {
namespace {

constexpr std::string_view DefaultStyle = "Body";
constexpr float ShrinkStep = 0.92f;
constexpr int MaxShrinkSteps = 10;
constexpr float SubpixelLimit = 32.0f; ///< Pixels for an em, above which whole pixels space the letters well enough.
constexpr Vec2 ShadowOffset{0.04f, -0.06f}; ///< In ems.
// A character beyond U+FFFF takes 4 bytes of UTF-8 but also two UTF-16 units, so 3 bytes for each
// unit are enough.
constexpr size_t MaxUtf8PerUnit = 3;

void PaintGlyph(Painter& painter, const Typeface& face, int glyph, Vec2 pen, float em, Color color) {
    const float scale = painter.Scale(), pixelsPerEm = em * scale;
    const int steps = pixelsPerEm < SubpixelLimit ? GlyphAtlas::SubpixelSteps : 1;
    const Vec2 exact = painter.ToScreen(pen);
    // At 20 pixels an em, 10.3 becomes 10.25: the picture is placed from pixel 10, and the atlas
    // gives the one shifted by one quarter. From the limit on, x is whole and the shift is 0.
    const float x = Math::Round(exact.x * float(steps)) / float(steps);
    const int subpixel = painter.IsUpright() ? Math::ToInt((x - std::floor(x)) * GlyphAtlas::SubpixelSteps) : 0;
    const GlyphAtlas::Entry entry = painter.Glyphs().Find(face, glyph, pixelsPerEm, subpixel);
    if (entry.Pixels.IsEmpty())
        return;

    // Upright text maps the atlas's texels one to one onto pixels.
    const auto corner = [&](float right, float up) {
        const Vec2 share(right, up), offset = entry.Pixels.Min() + share * entry.Pixels.Size();
        const Vec2 position = painter.IsUpright() ? Vec2(std::floor(x), Math::Round(exact.y)) + offset
                                                  : painter.ToScreen(pen + offset / scale);
        return PaintPoint{position, entry.Uv.Min() + share * entry.Uv.Size(), color};
    };
    painter.AddPolygon(std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
}

} // namespace

REFLECT(Label, Graphic) {
    FIELD(Text);
    FIELD(Style);
    FIELD(Font);
    FIELD(Size);
    FIELD(Align);
    FIELD(Padding);
    FIELD(Wrap);
    FIELD(Markup);
    FIELD(Shadow);
    METHOD(SetText);
}

REFLECT(PlainLabel, Label) {}

void Label::SetText(std::string_view utf8) {
    Text = utf8.substr(0, utf8.find('\0'));
}

void Label::SetCharacters(std::span<const char16_t> utf16) {
    ReserveCharacters(utf16.size());
    Decode(std::u16string_view(utf16.data(), utf16.size()), m_characters);
    Encode(m_characters, Text);
}

void Label::ReserveCharacters(size_t units) {
    Text.reserve(MaxUtf8PerUnit * units);
    m_characters.reserve(units);
}

const TextStyle& Label::CurrentStyle() {
    if (!Style)
        Style = Assets()
                    .Load<TextStyle>(Address{std::string(TextStylesAddress), std::string(DefaultStyle)}.ToString())
                    .Shared();
    return *Style;
}

const Typeface& Label::CurrentFace() {
    return Font ? Font->Face : CurrentStyle().Face->Face;
}

void Label::Shape() {
    const TextLayout::Style style{CurrentStyle().Tracking, CurrentStyle().Capitals, Markup};
    const Typeface& face = CurrentFace();
    // The shaped face starts at -1, which no typeface has as its id, so the first call gets past
    // this even for an empty text.
    if (Text == m_shapedText && style == m_shapedStyle && face.Id() == m_shapedFace)
        return;
    m_shapedText.reserve(Text.capacity());
    m_shapedText = Text;
    m_shapedStyle = style;
    m_shapedFace = face.Id();
    Decode(Text, m_characters);
    m_layout.Shape(m_characters, face, style);
    m_unwrappedWidth = m_layout.Width();
    // Shaping leaves the text unwrapped, so WrapAt must see infinity as the limit in force.
    m_wrappedAt = Math::Infinity;
}

void Label::WrapAt(float ems) {
    const float limit = Wrap ? ems : Math::Infinity;
    if (std::exchange(m_wrappedAt, limit) != limit)
        m_layout.Wrap(limit);
}

Vec2 Label::NaturalSize(float width) {
    Shape();
    WrapAt((width - Padding.Total(0)) / EmSize());
    // The width is that of the unwrapped text, even when the height counts wrapped lines.
    const Vec2 ems(m_unwrappedWidth, float(m_layout.Lines().size()) * CurrentStyle().LineHeight);
    return ems * EmSize() + Vec2(Padding.Total(0), Padding.Total(1));
}

float Label::FitInto(Vec2 room) {
    float em = EmSize();
    // A smaller em lets more ems into the width, so the text is wrapped again for each size. With
    // two lines, a line height of 1.2, capitals of 0.7 and a room 30 high, an em of 20 needs 38;
    // three steps bring it to about 15.6, which needs 29.6.
    for (int step = 0; step < MaxShrinkSteps; ++step, em *= ShrinkStep) {
        WrapAt(room.x / em);
        // The last line needs only the height of its letters.
        const auto breaks = float(m_layout.Lines().size() - 1);
        if (breaks == 0.0f || (breaks * CurrentStyle().LineHeight + CurrentFace().CapHeight()) * em <= room.y)
            break;
    }
    // A line still too wide for the room scales the em down to just the width. In a room wider
    // than 0, a text without width gives infinity here and so keeps its em.
    return std::min(em, room.x / m_layout.Width());
}

void Label::Paint(Painter& painter, const Rect& rect) {
    const Rect room = Padding.Shrink(rect);
    if (Text.empty() || room.Width <= 0.0f || Tint.A <= 0.0f)
        return;
    Shape();
    const float em = FitInto(room.Size());
    // The whole shadow goes first, so that no letter's shadow falls on its neighbour.
    if (Shadow.A > 0.0f)
        PaintGlyphs(painter, room, em, ShadowOffset * em, Shadow.WithAlpha(Shadow.A * Tint.A));
    PaintGlyphs(painter, room, em, {}, std::nullopt);
}

void Label::PaintGlyphs(Painter& painter, const Rect& room, float em, Vec2 offset, std::optional<Color> shadow) {
    const Typeface& face = CurrentFace();
    const float lineHeight = CurrentStyle().LineHeight * em;
    const float blockHeight = float(m_layout.Lines().size()) * lineHeight;
    const float top = room.Y + blockHeight + Align.Share.y * (room.Height - blockHeight);
    // Capitals sit in the middle of their line, which is what looks centred on a button.
    float baseline = top - 0.5f * (lineHeight + face.CapHeight() * em);

    for (const TextLayout::Line& line : m_layout.Lines()) {
        const std::span<const TextLayout::Glyph> glyphs = m_layout.GlyphsOf(line);
        const float left = room.X + Align.Share.x * (room.Width - line.Width * em);
        for (const TextLayout::Glyph& glyph : glyphs) {
            const Color own = glyph.Tint ? glyph.Tint->WithAlpha(glyph.Tint->A * Tint.A) : Color(Tint);
            // X runs on across the whole text, so each line is moved back by the X of its first
            // glyph.
            const Vec2 pen(left + (glyph.X - glyphs.front().X) * em, baseline);
            PaintGlyph(painter, face, glyph.Index, pen + offset, em, shadow.value_or(own));
        }
        baseline -= lineHeight;
    }
}

} // namespace Platform::UI
