// The place and size of an object on a canvas. An object that has none is given one that fills its parent.
//
// The canvas notices a change of any field and lays out again before it draws. Layout moves the Transform, whose
// origin is the pivot and whose world space is the window's pixels; moving the Transform in turn changes At.
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/layout/Geometry.h"

namespace Platform::UI {

class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;
class Raycaster;

class Rectangle final : public Component, public Geometry {
public:
    /// The other components of the object that the toolkit's walks need.
    struct Companions {
        std::vector<Ref<Graphic>> Graphics;
        Ref<LayoutGroup> Layout;
        Ref<CanvasGroup> Group;
        Ref<Mask> Clip;
        Ref<Raycaster> Gate;
    };

    /// The object's rectangle, added now if it has none.
    static Rectangle& Of(SceneObject& object);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    /// Around the pivot. A rectangle that is new or was changed is laid out first.
    Rect LocalRect();
    float Width() { return LocalRect().Width; }
    float Height() { return LocalRect().Height; }
    void SetWidth(float width) { Size[0] = {Length::Kind::Units, width}; }
    void SetHeight(float height) { Size[1] = {Length::Kind::Units, height}; }

    /// The upright box around it, in pixels.
    Rect ScreenRect();
    Vec2 ScreenToLocal(Vec2 screenPoint);
    bool ContainsScreenPoint(Vec2 screenPoint) { return LocalRect().Contains(ScreenToLocal(screenPoint)); }
    /// From (0, 0) at the bottom left to (1, 1) at the top right, clamped on each axis.
    Vec2 NormalizedPoint(Vec2 localPoint);

    // The rest is for canvases and layout groups.

    /// The active children as of the last layout; some may have gone since.
    std::span<const Ref<Rectangle>> Children() const { return m_children; }
    const Companions& With() const { return m_companions; }
    /// As of the last layout.
    const Rect& Placed() const { return m_rect; }
    /// Catches up with the objects and components below it, and says whether they need to be laid out.
    bool TakeChanges();
    /// The length that it wants with its margins, when given `room`. Widths are settled before heights are asked for.
    float Demand(int axis, float room);
    /// Takes its place in a stretch of its parent's local space, and places its children.
    void Place(int axis, float low, float room, bool inLayout);
    /// For the root, which stays where it is.
    void PlaceAround(Vec2 size);

private:
    Vec2 PivotShare() const { return Pivot.value_or(Anchor).Share; }
    bool FindCompanions();
    void PrepareChildren();
    bool FindChildren();
    Vec2 NaturalSize() const;
    float ContentLength(int axis);
    void Resize(int axis, float length);

    std::vector<Ref<Rectangle>> m_children;
    Companions m_companions;
    size_t m_componentCount = 0;
    size_t m_childCount = 0; ///< Of all children, active or not, when they were last prepared.
    std::optional<Geometry> m_laidOutAs;
    std::optional<Vec2> m_measuredAs; ///< The graphics' natural size, when the layout depends on it.
    Rect m_rect;
    Vec2 m_placedAt; ///< The local position as layout left it.
};

} // namespace Platform::UI
