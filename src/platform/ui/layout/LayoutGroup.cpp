/*
 * Measures and places the children of a frame in a line or a grid. Demand adds up what the
 * children ask for, and Arrange splits the frame's placed rectangle into cells and calls Place on
 * each child, one axis at a time. Floating children are left out of both, so they neither take a
 * cell nor add a gap.
 */
#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::UI {
namespace {

/// The children that take a cell.
auto Members(const Rectangle& frame) {
    return frame.Children() | std::views::filter([](const Ref<Rectangle>& child) { return !child->Floats; });
}

int MemberCount(const Rectangle& frame) {
    return int(std::ranges::distance(Members(frame)));
}

float LargestDemand(const Rectangle& frame, int axis) {
    float largest = 0.0f;
    // With a room of 0, a child sized as a share asks for no more than its margins.
    for (const Ref<Rectangle>& child : Members(frame))
        largest = std::max(largest, child->Demand(axis, 0.0f));
    return largest;
}

float Gaps(int cells, float spacing) {
    return float(std::max(cells - 1, 0)) * spacing;
}

} // namespace

REFLECT(LayoutGroup, Component) {
    FIELD(Padding);
    FIELD(Spacing);
}
// Align and Columns both live in LayoutRules, but each is reflected just for the layouts that read
// it.
REFLECT(LineLayout, LayoutGroup) {
    FIELD(Align);
}
REFLECT(Row, LineLayout) {}
REFLECT(Column, LineLayout) {}
REFLECT(GridLayout, LayoutGroup) {
    FIELD(Columns);
}

bool LayoutGroup::TakeChanges() {
    // The reference narrows the group to its rules, so the comparison and the stored copy cover
    // nothing else.
    const LayoutRules& rules = *this;
    return std::exchange(m_laidOutAs, rules) != rules;
}

float LineLayout::Demand(const Rectangle& frame, int axis) const {
    if (axis != m_axis)
        return LargestDemand(frame, axis) + Padding.Total(axis);
    // Three children of 20 with spacing 5 and padding of 10 at both ends need 60 + 10 + 20 = 90.
    float total = Gaps(MemberCount(frame), Spacing) + Padding.Total(axis);
    for (const Ref<Rectangle>& child : Members(frame))
        total += child->Demand(axis, 0.0f);
    return total;
}

void LineLayout::Arrange(const Rectangle& frame, int axis) const {
    const Rect inner = Padding.Shrink(frame.Placed());
    if (axis == m_axis)
        return ArrangeAlong(frame, inner.Min()[axis], inner.Size()[axis]);
    // Across the line, each child gets the full inner length and its own anchor aligns it there.
    for (const Ref<Rectangle>& child : Members(frame))
        child->Place(axis, inner.Min()[axis], inner.Size()[axis], true);
}

void LineLayout::ArrangeAlong(const Rectangle& frame, float low, float room) const {
    // In a frame that fits its children there is nothing to share out, and each gets what it needs.
    const bool isFitted = frame.Size[m_axis].Mode == Length::Kind::Fit;
    const auto fills = [&](const Rectangle& child) {
        return !isFitted && child.Size[m_axis].Mode == Length::Kind::Fill;
    };

    float spare = room - Gaps(MemberCount(frame), Spacing);
    int fillers = 0;
    for (const Ref<Rectangle>& child : Members(frame)) {
        fillers += fills(*child);
        spare -= fills(*child) ? 0.0f : child->Demand(m_axis, room);
    }
    // A room of 300 with spacing 10, one child of 50 and two that fill leaves 230, so 115 each. If
    // the others already overflow, fillers get 0 and the spare length stays negative.
    const float filling = fillers > 0 ? std::max(spare, 0.0f) / float(fillers) : 0.0f;
    spare -= filling * float(fillers);

    // Measured from the left in a row and from the top in a column, hence the flipped y.
    float passed = spare * (m_axis == 0 ? Align.Share.x : 1.0f - Align.Share.y);
    for (const Ref<Rectangle>& child : Members(frame)) {
        const float cell = fills(*child) ? filling : child->Demand(m_axis, room);
        const float cellLow = m_axis == 0 ? low + passed : low + room - passed - cell;
        // A share is of the whole line: that much room, lined up with the cell, makes the child fill the cell.
        const float given = child->Size[m_axis].Mode == Length::Kind::Share ? room : cell;
        // For a 50% child in a room of 200 the cell is 100. Handing over the cell would halve it
        // again to 50; the shifted start cancels the anchor's pull in the larger room.
        child->Place(m_axis, cellLow - child->Anchor.Share[m_axis] * (given - cell), given, true);
        passed += cell + Spacing;
    }
}

float GridLayout::Demand(const Rectangle& frame, int axis) const {
    // Rows round up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int cells = axis == 0 ? ColumnCount() : (MemberCount(frame) + ColumnCount() - 1) / ColumnCount();
    return float(cells) * LargestDemand(frame, axis) + Gaps(cells, Spacing) + Padding.Total(axis);
}

void GridLayout::Arrange(const Rectangle& frame, int axis) const {
    const Rect inner = Padding.Shrink(frame.Placed());
    // Columns divide the width they get, so 320 with spacing 10 makes three of 100. Rows keep the
    // height of the highest child and start at the top, even in a taller frame.
    const float cell =
        axis == 0 ? (inner.Width - Gaps(ColumnCount(), Spacing)) / float(ColumnCount()) : LargestDemand(frame, axis);
    for (int index = 0; const Ref<Rectangle>& child : Members(frame)) {
        const float passed = float(axis == 0 ? index % ColumnCount() : index / ColumnCount()) * (cell + Spacing);
        child->Place(axis, axis == 0 ? inner.X + passed : inner.Max().y - passed - cell, cell, true);
        ++index;
    }
}

} // namespace Platform::UI
