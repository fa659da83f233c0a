// Rows, columns and grids. A group hands each child a cell, and the child places itself in that as it would in a
// parent: so its anchor aligns it across a row or column.
#pragma once

#include "platform/ui/layout/Rectangle.h"

namespace Platform::UI {

struct LayoutRules {
    Insets Padding;
    float Spacing = 0.0f;
    Spot Align{{0.0f, 1.0f}}; ///< Where the children gather when they leave room.
    int Columns = 1;          ///< Of a grid.

    bool operator==(const LayoutRules&) const = default;
};

class LayoutGroup : public Component, public LayoutRules {
public:
    /// Whether the rules changed since the last call.
    bool TakeChanges();
    /// The length that the children of `frame` need.
    virtual float Demand(const Rectangle& frame, int axis) const = 0;
    virtual void Arrange(const Rectangle& frame, int axis) const = 0;

private:
    LayoutRules m_laidOutAs;
};

/// Children one after another along an axis.
class LineLayout : public LayoutGroup {
public:
    float Demand(const Rectangle& frame, int axis) const override;
    void Arrange(const Rectangle& frame, int axis) const override;

protected:
    explicit LineLayout(int axis) : m_axis(axis) {}

private:
    void ArrangeAlong(const Rectangle& frame, float low, float room) const;

    int m_axis;
};

/// From left to right.
class Row final : public LineLayout {
public:
    Row() : LineLayout(0) {}
};

/// From the top down.
class Column final : public LineLayout {
public:
    Column() : LineLayout(1) {}
};

/// Columns of equal width, filled row by row. Every row is as high as the highest child.
class GridLayout final : public LayoutGroup {
public:
    float Demand(const Rectangle& frame, int axis) const override;
    void Arrange(const Rectangle& frame, int axis) const override;

private:
    int ColumnCount() const { return std::max(Columns, 1); }
};

} // namespace Platform::UI
