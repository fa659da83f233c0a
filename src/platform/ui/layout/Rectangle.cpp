/*
 * Keeps each object's rectangle in step with its Transform, its companions and its children.
 * TakeChanges walks the tree, refreshes the cached lists and compares the current state with what
 * the last layout recorded. Layout then goes down from PlaceAround through Resize to each child's
 * Place, the width before the height. Along the way it records the geometry, position and natural
 * size it used, and those records are what the next TakeChanges compares against.
 */
#include "platform/ui/layout/Rectangle.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Graphic.h"
#include "platform/ui/layout/LayoutGroup.h"

namespace Platform::UI {

REFLECT(Rectangle, Component) {
    FIELD(Anchor);
    FIELD(Pivot);
    FIELD(At);
    FIELD(Size);
    FIELD(Margin);
    FIELD(Floats);
    METHOD(SetWidth);
    METHOD(SetHeight);
}

Rectangle& Rectangle::Of(SceneObject& object) {
    const Ref<Rectangle> own = object.GetComponent<Rectangle>();
    return own ? *own : *object.AddComponent<Rectangle>();
}

Vec2 Rectangle::AnchoredPosition() const {
    // A Transform moved since the last layout already counts here. With At 10, placed at 110 and
    // now at 130, this gives 30.
    return m_laidOutAs ? At + (Vec2(GetTransform().LocalPosition()) - m_placedAt) : At;
}

void Rectangle::SetAnchoredPosition(Vec2 position) {
    At = position;
    if (!m_laidOutAs)
        return;
    // Nothing else depends on the position, so scrolling and sliding need no layout.
    m_placedAt += At - m_laidOutAs->At;
    // Updating the record with the field keeps TakeChanges from seeing a change. A move made
    // directly on the Transform since the last layout is overwritten.
    m_laidOutAs->At = At;
    GetTransform().SetLocalPosition(Vec3(m_placedAt, GetTransform().LocalPosition().z));
}

Rect Rectangle::LocalRect() {
    // Compares this rectangle's own fields only; an unset record never matches, so a new rectangle
    // goes on to layout.
    if (m_laidOutAs == static_cast<const Geometry&>(*this))
        return m_rect;
    if (const Ref<Canvas> canvas = Owner().IsActive() ? Canvas::Of(Owner()) : nullptr) {
        canvas->LayOut();
        return m_rect;
    }
    // Without an active object on a canvas, fixed lengths are taken from the fields and other
    // lengths stay as last placed.
    Vec2 size = m_rect.Size();
    for (const int axis : {0, 1}) {
        if (Size[axis].Mode == Length::Kind::Units)
            size[axis] = Size[axis].Value;
    }
    return Rect::FromMinMax(-PivotShare() * size, (1.0f - PivotShare()) * size);
}

Rect Rectangle::ScreenRect() {
    // Asked for first, because it may run a layout that moves the Transform used below.
    const Rect local = LocalRect();
    Vec2 min(Math::Infinity), max(-Math::Infinity);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)}) {
        const Vec2 point(GetTransform().TransformPoint(Vec3(local.Min() + corner * local.Size(), 0.0f)));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return Rect::FromMinMax(min, max);
}

Vec2 Rectangle::ScreenToLocal(Vec2 screenPoint) {
    // Called for its effect: a pending layout must move the Transform before the point is
    // converted.
    LocalRect();
    return Vec2(GetTransform().InverseTransformPoint(Vec3(screenPoint, 0.0f)));
}

Vec2 Rectangle::NormalizedPoint(Vec2 localPoint) {
    const Rect rect = LocalRect();
    return {Math::InverseLerp(rect.Min().x, rect.Max().x, localPoint.x),
            Math::InverseLerp(rect.Min().y, rect.Max().y, localPoint.y)};
}

bool Rectangle::TakeChanges() {
    // Each step is added with |= so that it runs even after a change was found, since several also
    // refresh caches. Companions and children must come first, as the later checks read them.
    bool changed = FindCompanions();
    changed |= FindChildren();
    changed |= m_laidOutAs != static_cast<const Geometry&>(*this);
    changed |= Vec2(GetTransform().LocalPosition()) != m_placedAt;
    // Set only once the content was measured, so a graphic that changes under a fixed size causes
    // no layout.
    changed |= m_measuredAs && *m_measuredAs != NaturalSize();
    changed |= m_companions.Layout && m_companions.Layout->TakeChanges();
    for (const Ref<Rectangle>& child : m_children)
        changed |= child->TakeChanges();
    return changed;
}

bool Rectangle::FindCompanions() {
    const size_t count = Owner().Components().size();
    if (std::exchange(m_componentCount, count) == count)
        return false;
    // The graphics in place, so that the list keeps its room.
    m_companions.Graphics.clear();
    for (Component& component : Owner().Components())
        if (auto* graphic = dynamic_cast<Graphic*>(&component))
            m_companions.Graphics.emplace_back(graphic);
    m_companions.Layout = GetComponent<LayoutGroup>();
    m_companions.Group = GetComponent<CanvasGroup>();
    m_companions.Clip = GetComponent<Mask>();
    m_companions.Gate = GetComponent<Raycaster>();
    return true;
}

// Each child, shown or not, has its rectangle from the moment it is there, with its companions found and its own
// children prepared, so that showing one later adds no component and allocates nothing.
void Rectangle::PrepareChildren() {
    const auto children = Owner().Children();
    const auto count = static_cast<size_t>(std::ranges::distance(children));
    if (std::exchange(m_childCount, count) == count)
        return;
    // Room for the inactive children too, so that showing one does not make the list grow its
    // storage.
    m_children.reserve(count);
    for (SceneObject& child : children) {
        Rectangle& rectangle = Of(child);
        rectangle.FindCompanions();
        rectangle.PrepareChildren();
    }
}

bool Rectangle::FindChildren() {
    PrepareChildren();
    bool changed = false;
    size_t count = 0;
    for (SceneObject& child : Owner().Children()) {
        if (!child.IsActive())
            continue;
        // The list is kept up to the first mismatch and rebuilt from there. If B of A, B, C is
        // hidden, C meets B at index 1, the list is cut to A, and C is added again.
        if (count == m_children.size() || !m_children[count] || &m_children[count]->Owner() != &child) {
            m_children.resize(count);
            m_children.push_back(Of(child));
            changed = true;
        }
        ++count;
    }
    // Catches children missing from the end, which the loop cannot notice; it must come before the
    // resize.
    changed |= count != m_children.size();
    m_children.resize(count);
    return changed;
}

Vec2 Rectangle::NaturalSize() const {
    Vec2 size;
    for (const Ref<Graphic>& graphic : m_companions.Graphics) {
        // The width is passed on, so a graphic's height may depend on it. This is why widths are
        // settled first.
        if (graphic && graphic->IsEnabled())
            size = glm::max(size, graphic->NaturalSize(m_rect.Width));
    }
    return size;
}

float Rectangle::ContentLength(int axis) {
    // Having this value marks the layout as dependent on the graphics, which TakeChanges then
    // watches.
    m_measuredAs = NaturalSize();
    float length = (*m_measuredAs)[axis];
    if (m_companions.Layout)
        return std::max(length, m_companions.Layout->Demand(*this, axis));
    for (const Ref<Rectangle>& child : m_children) {
        if (!child->Floats)
            length = std::max(length, child->Demand(axis, 0.0f));
    }
    return length;
}

float Rectangle::Demand(int axis, float room) {
    const float margins = Margin.Total(axis);
    switch (Size[axis].Mode) {
    case Length::Kind::Units: return Size[axis].Value + margins;
    // A 50% share of a room of 200 with margins of 20 is 0.5 * 180 + 20 = 110.
    case Length::Kind::Share: return Size[axis].Value * std::max(room - margins, 0.0f) + margins;
    // Fill lands here as well: when asked what it needs, it answers with its content.
    default: return ContentLength(axis) + margins;
    }
}

void Rectangle::Place(int axis, float low, float room, bool inLayout) {
    const float inner = std::max(room - Margin.Total(axis), 0.0f);
    const float anchor = low + Margin.Low(axis) + Anchor.Share[axis] * inner;

    Vec3 position = GetTransform().LocalPosition();
    // A Transform moved by hand becomes the new At, measured from the anchor. In a layout group
    // the move is dropped and At stays. This must precede Resize, which records At as laid out.
    if (position[axis] != m_placedAt[axis] && !inLayout)
        At[axis] = position[axis] - anchor;
    m_placedAt[axis] = position[axis] = anchor + At[axis];
    if (position != GetTransform().LocalPosition())
        GetTransform().SetLocalPosition(position);

    Resize(axis, Size[axis].Mode == Length::Kind::Fill ? inner : Demand(axis, room) - Margin.Total(axis));
}

void Rectangle::PlaceAround(Vec2 size) {
    // Adopts the root's present position, so that TakeChanges does not take it for a move.
    m_placedAt = Vec2(GetTransform().LocalPosition());
    Resize(0, size.x);
    Resize(1, size.y);
}

void Rectangle::Resize(int axis, float length) {
    // The pivot is the local origin: at 0.5, a length of 200 runs from -100 to 100.
    const float low = -PivotShare()[axis] * length;
    (axis == 0 ? m_rect.X : m_rect.Y) = low;
    (axis == 0 ? m_rect.Width : m_rect.Height) = length;
    m_laidOutAs = static_cast<const Geometry&>(*this);
    // A new width may change the natural size; an old record would make the next TakeChanges
    // report a change again.
    if (m_measuredAs)
        m_measuredAs = NaturalSize();

    // Arrange reads Placed(), so m_rect has to be set by now. Floating children are skipped there
    // and placed below by their own anchors.
    if (m_companions.Layout)
        m_companions.Layout->Arrange(*this, axis);
    for (const Ref<Rectangle>& child : m_children) {
        if (!m_companions.Layout || child->Floats)
            child->Place(axis, low, length, false);
    }
}

} // namespace Platform::UI
