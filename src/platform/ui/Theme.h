// The colours and type styles that data names in short: `Color: Accent`, `Style: Title`.
#pragma once

#include "platform/math/Color.h"
#include "platform/reflect/ClassInfo.h"

namespace Platform::UI {

class Font;

inline constexpr std::string_view ColorsAddress = "ui/colors";
inline constexpr std::string_view TextStylesAddress = "ui/type";

class Palette final : public DataAsset {
public:
    std::map<std::string, Color> Colors;
};

/// A colour that data may also write as a name of the palette, with an optional opacity: `Ink/0.8`.
struct ThemeColor : Color {
    ThemeColor(Color color = Color::White) : Color(color) {}
};

class TextStyle final : public DataAsset {
public:
    Asset<Font> Face;
    float Size = 20.0f;       ///< Of an em, in canvas units.
    float Tracking = 0.0f;    ///< Ems added between letters.
    float LineHeight = 1.25f; ///< In ems.
    bool Capitals = false;
};

/// A text style that data may write as a name of the theme's.
struct ThemeStyle : Asset<TextStyle> {
    using Asset<TextStyle>::Asset;
};

void ReadValue(ThemeColor& color, const DataNode& node, ReadContext& context);
void ReadValue(ThemeStyle& style, const DataNode& node, ReadContext& context);

} // namespace Platform::UI
