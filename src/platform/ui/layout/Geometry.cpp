/*
 * Reads layout values from data nodes, accepting short forms next to the full ones, and reports
 * any other text or list length through the node's Fail.
 */
#include "platform/ui/layout/Geometry.h"

#include "platform/reflect/Values.h"

namespace Platform::UI {

void ReadValue(Spot& spot, const DataNode& node, ReadContext& context) {
    if (node.IsList())
        return ReadValue(spot.Share, node, context);
    // The order carries the meaning: index % 3 is the column and index / 3 the row, from the
    // bottom up. TopLeft is 6, so column 0 and row 2, which halve to (0, 1).
    constexpr std::string_view Names[] = {"BottomLeft", "Bottom",  "BottomRight", "Left",    "Center",
                                          "Right",      "TopLeft", "Top",         "TopRight"};
    const auto name = std::ranges::find(Names, node.AsText());
    if (name == std::end(Names))
        node.Fail(fmt::format("expected [x, y] or one of {0}", fmt::join(Names, ", ")));
    const auto index = name - Names;
    spot.Share = 0.5f * Vec2(index % 3, index / 3);
}

void ReadValue(Length& length, const DataNode& node, ReadContext&) {
    const std::string& text = node.AsText();
    if (text == "fill") {
        length = {Length::Kind::Fill};
    } else if (text == "fit") {
        length = {Length::Kind::Fit};
    } else {
        const bool isShare = text.ends_with('%');
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // The number must reach the end of the text, or the percent sign: "50%" gives 0.5, while
        // "12px" fails. The first test is needed for a lone "%", where nothing was parsed yet the
        // end matches.
        if (end == text.c_str() || end != text.c_str() + text.size() - isShare || !std::isfinite(value))
            node.Fail("expected a number, a percentage, fill or fit");
        length = isShare ? Length{Length::Kind::Share, value / 100.0f} : Length{Length::Kind::Units, value};
    }
}

void ReadValue(Insets& insets, const DataNode& node, ReadContext&) {
    if (node.IsList() && node.Items().size() != 2 && node.Items().size() != 4)
        node.Fail("expected a number, [sides, ends] or [left, top, right, bottom]");
    const auto side = [&node](size_t index) {
        // Two items repeat, so [8, 4] gives 8 left and right, 4 top and bottom. A single number
        // serves all four sides.
        return (node.IsList() ? node.Items()[index % node.Items().size()] : node).AsFloat();
    };
    insets = {side(0), side(1), side(2), side(3)};
}

} // namespace Platform::UI
