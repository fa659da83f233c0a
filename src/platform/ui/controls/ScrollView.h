// Moves content behind a viewport: by dragging, by the wheel, by an input axis, and to keep the focus in sight.
// Anchor the content at the top or the left. Scrolling down raises its y, and scrolling right lowers its x.
#pragma once

#include "platform/ui/controls/Pointer.h"
#include "platform/ui/layout/Rectangle.h"

namespace Platform::UI {

class ScrollView : public Component, public DragHandler {
public:
    /// From (0, 0) with the bottom left in view to (1, 1) with the top right. Content that fits is at (0, 1).
    Vec2 NormalizedPosition() const;
    /// Only along the axes that scroll.
    void SetNormalizedPosition(Vec2 position);

    Rectangle& ViewportRectangle() const { return Viewport ? *Viewport : Rectangle::Of(Owner()); }
    /// Glides until the rectangle is in view.
    void Reveal(Rectangle& item);
    void OnWheel(Vec2 notches);
    /// Ends a glide or a fling where the content stands.
    void StopMovement();

    void OnLateFrame() override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

    bool Horizontal = false;
    bool Vertical = true;
    Ref<Rectangle> Viewport; ///< Its own rectangle by default.
    Ref<Rectangle> Content;
    Ref<Rectangle> Thumb;     ///< Sized and moved within its parent to show the part in view; hidden when all is.
    bool FollowsFocus = true; ///< When keys or a pad move it.
    std::string Axis;         ///< A named input axis that scrolls it, for content that takes no focus.
    /// With the normalized position, after a frame in which the content moved, whoever moved it.
    Signal<Vec2> Changed;

private:
    bool Scrolls(int axis) const { return axis == 0 ? Horizontal : Vertical; }
    int MainAxis() const { return Vertical ? 1 : 0; }
    /// A rectangle in the viewport's local space.
    Rect InViewport(Rectangle& rectangle) const;
    Vec2 Overflow() const;
    /// Moves the content as far as its ends allow.
    void Move(Vec2 distance);
    void ShowThumb() const;

    Vec2 m_glide;                     ///< The distance that is still to go.
    Vec2 m_velocity;                  ///< Of a drag, in units a second.
    Vec2 m_leftAt;                    ///< The content's position when this last moved it.
    std::optional<Vec2> m_reportedAt; ///< The content's position when Changed was last raised.
};

} // namespace Platform::UI
