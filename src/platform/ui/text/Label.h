// Text in a rectangle, drawn at the window's own resolution. Text that does not fit is made smaller until it does.
// Changing the text allocates nothing once the label has held one as long.
#pragma once

#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextLayout.h"

namespace Platform::UI {

class Label : public Graphic {
public:
    Label() { BlocksPointer = false; }

    /// The text ends at the first NUL, if it has one. U+200B has no width and no picture.
    void SetText(std::string_view utf8);
    void SetCharacters(std::span<const char16_t> utf16);
    /// Makes room for that many UTF-16 units, so that setting them later allocates nothing.
    void ReserveCharacters(size_t units);

    Vec2 NaturalSize(float width) override;
    void Paint(Painter& painter, const Rect& rect) override;
    /// The size of an em, in the rectangle's units, that the text is drawn at in the rectangle as it is placed now:
    /// smaller than the style's when it had to shrink to fit.
    float DrawnEmSize() { return FitInto(Padding.Shrink(GetRectangle().LocalRect()).Size()); }

    std::string Text;     ///< UTF-8.
    ThemeStyle Style;     ///< The theme's "Body" by default.
    Asset<UI::Font> Font; ///< In place of the style's.
    float Size = 0.0f;    ///< In place of the style's, when above 0.
    Spot Align{{0.0f, 0.5f}};
    Insets Padding;
    bool Wrap = false;
    bool Markup = true; ///< Obey <color=#RRGGBB> and </color>.
    ThemeColor Shadow = Color::Clear;

private:
    const TextStyle& CurrentStyle();
    const Typeface& CurrentFace();
    float EmSize() { return Size > 0.0f ? Size : CurrentStyle().Size; }
    void Shape();
    void WrapAt(float ems);
    /// Wraps the text for the room, and gives the size of an em at which it fits.
    float FitInto(Vec2 room);
    void PaintGlyphs(Painter& painter, const Rect& room, float em, Vec2 offset, std::optional<Color> shadow);

    TextLayout m_layout;
    std::u32string m_characters;
    std::string m_shapedText;
    TextLayout::Style m_shapedStyle;
    int m_shapedFace = -1;
    float m_unwrappedWidth = 0.0f; ///< In ems.
    float m_wrappedAt = 0.0f;
};

/// A label that shows markup as it stands, for text that players wrote.
class PlainLabel : public Label {
public:
    PlainLabel() { Markup = false; }
};

} // namespace Platform::UI
