/*
 * Reads palettes and text styles, and the short names by which other data refers to them. Each
 * ReadValue tells a short name from the full form, and turns the name into an address or a lookup
 * that ReadInstead reads like ordinary data.
 */
#include "platform/ui/Theme.h"

#include "platform/reflect/Reflect.h"
#include "platform/ui/text/Font.h"

namespace Platform::UI {
namespace {

/// Reads a text as if it stood in the node's place, so that a complaint points there.
template<class T>
T ReadInstead(std::string text, const DataNode& node, ReadContext& context) {
    T value{};
    try {
        ReadData(value, DataNode::Plain(std::move(text)), context);
    } catch (const DataError& error) {
        node.Fail(error.what());
    }
    return value;
}

} // namespace

REFLECT(Palette, DataAsset) {
    FIELD(Colors);
}

REFLECT(TextStyle, DataAsset) {
    FIELD(Face);
    FIELD(Size);
    FIELD(Tracking);
    FIELD(LineHeight);
    FIELD(Capitals);
}

void ReadValue(ThemeColor& color, const DataNode& node, ReadContext& context) {
    // Read as the base type, so that the call doesn't come back to this overload.
    if (!node.IsScalar() || node.AsText().starts_with('#'))
        return ReadData<Color>(color, node, context);

    const std::string& text = node.AsText();
    const size_t slash = text.find('/');
    const auto palette = ReadInstead<Asset<Palette>>(std::string(ColorsAddress), node, context);
    // Without a slash, substr takes the whole text.
    const auto named = palette->Colors.find(text.substr(0, slash));
    if (named == palette->Colors.end())
        node.Fail(fmt::format("{0} has no colour \"{1}\"", ColorsAddress, text.substr(0, slash)));
    color = named->second;
    // The opacity multiplies the palette's own: `Ink/0.8` on a colour with an alpha of 0.5 gives
    // 0.4.
    if (slash != text.npos)
        color.A *= ReadInstead<float>(text.substr(slash + 1), node, context);
}

void ReadValue(ThemeStyle& style, const DataNode& node, ReadContext& context) {
    Asset<TextStyle>& asset = style;
    // A plain `Title` becomes `ui/type#Title`; a text with a slash is taken as an asset's address
    // already.
    if (node.IsScalar() && node.AsText().find('/') == std::string::npos)
        asset = ReadInstead<Asset<TextStyle>>(fmt::format("{0}#{1}", TextStylesAddress, node.AsText()), node, context);
    else
        ReadData(asset, node, context);
}

} // namespace Platform::UI
