// How a rectangle asks to be placed in the room that its parent gives it. Lengths are in canvas units, y is up, and
// an axis is 0 for x and 1 for y. docs/ui.md shows how data writes these.
#pragma once

#include "platform/math/Bounds.h"

#include <array>
#include <optional>

namespace Platform {
class DataNode;
class ReadContext;
} // namespace Platform

namespace Platform::UI {

/// A point of a rectangle, from (0, 0) at its bottom left to (1, 1) at its top right.
struct Spot {
    Vec2 Share{0.5f};

    bool operator==(const Spot&) const = default;
};

struct Length {
    enum class Kind {
        Units,
        Share, ///< Of the room.
        Fill,  ///< All the room; along a row or column, an equal part of what the others leave.
        Fit,   ///< What the content needs.
    };

    Kind Mode = Kind::Fill;
    float Value = 0.0f;

    bool operator==(const Length&) const = default;
};

struct Insets {
    float Left = 0.0f, Top = 0.0f, Right = 0.0f, Bottom = 0.0f;

    float Low(int axis) const { return axis == 0 ? Left : Bottom; }
    float Total(int axis) const { return axis == 0 ? Left + Right : Top + Bottom; }
    Rect Shrink(const Rect& rect) const {
        return {rect.X + Left, rect.Y + Bottom, rect.Width - Total(0), rect.Height - Total(1)};
    }

    bool operator==(const Insets&) const = default;
};

struct Geometry {
    Spot Anchor;               ///< The point of the room that the rectangle hangs on.
    std::optional<Spot> Pivot; ///< Its own point that hangs there, and its object's origin. The anchor by default.
    Vec2 At;                   ///< From the anchor to the pivot.
    std::array<Length, 2> Size;
    Insets Margin;       ///< Taken off the room first.
    bool Floats = false; ///< Takes no place in its parent's layout, and adds nothing to its size.

    bool operator==(const Geometry&) const = default;
};

void ReadValue(Spot& spot, const DataNode& node, ReadContext& context);
void ReadValue(Length& length, const DataNode& node, ReadContext& context);
void ReadValue(Insets& insets, const DataNode& node, ReadContext& context);

} // namespace Platform::UI
