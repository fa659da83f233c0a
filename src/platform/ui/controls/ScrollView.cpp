/*
 * Moves the content by its anchored position, between ends set by its overflow and its anchor. The
 * wheel, Reveal and a released drag feed a distance still to glide, of which the late frame takes
 * a share before it adds the input axis, updates the thumb and reports a change. A drag and a set
 * position cancel the glide and move the content at once. All of them go through Move, which also
 * notes where it left the content.
 */
#include "platform/ui/controls/ScrollView.h"

#include "platform/input/Input.h"

namespace Platform::UI {
namespace {

constexpr float GlideRate = 16.0f;    ///< Per second.
constexpr float GlideEnd = 0.5f;      ///< A shorter distance is covered at once.
constexpr float FlingSeconds = 0.15f; ///< A released drag goes on by what it would have covered in this time.
constexpr float UnitsPerNotch = 80.0f;
constexpr float AxisSpeed = 700.0f;   ///< Units a second.
constexpr float RevealMargin = 24.0f; ///< Shows a little of the next item, as a sign that there is one.
constexpr float MinThumbShare = 0.08f;

} // namespace

REFLECT(ScrollView, Component) {
    FIELD(Horizontal);
    FIELD(Vertical);
    FIELD(Viewport);
    FIELD(Content);
    FIELD(Thumb);
    FIELD(FollowsFocus);
    FIELD(Axis);
}

Rect ScrollView::InViewport(Rectangle& rectangle) const {
    const Rect screen = rectangle.ScreenRect();
    Rectangle& viewport = ViewportRectangle();
    return Rect::FromMinMax(viewport.ScreenToLocal(screen.Min()), viewport.ScreenToLocal(screen.Max()));
}

Vec2 ScrollView::Overflow() const {
    return glm::max(Content->LocalRect().Size() - ViewportRectangle().LocalRect().Size(), 0.0f);
}

Vec2 ScrollView::NormalizedPosition() const {
    const Vec2 overflow = Overflow();
    // What lies below or to the left of the view: with 600 units of overflow, 150 hidden below
    // give 150 / 600 = 0.25.
    const Vec2 hidden = ViewportRectangle().LocalRect().Min() - InViewport(*Content).Min();
    return {overflow.x > 0.0f ? hidden.x / overflow.x : 0.0f, overflow.y > 0.0f ? hidden.y / overflow.y : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    m_glide = {};
    Move((NormalizedPosition() - position) * Overflow());
}

void ScrollView::Move(Vec2 distance) {
    const Vec2 overflow = Overflow();
    Vec2 position = Content->AnchoredPosition();
    for (const int axis : {0, 1}) {
        // At 0 the content's anchor meets the viewport's, which leaves this much of it hidden on the low side.
        const float hidden = Content->Anchor.Share[axis] * overflow[axis];
        // With 600 of overflow, content anchored at the top (share 1) ranges from 0 to 600, and at
        // the left (share 0) from -600 to 0. A distance that is not finite leaves its axis alone.
        if (Scrolls(axis) && std::isfinite(distance[axis]))
            position[axis] = Math::Clamp(position[axis] + distance[axis], hidden - overflow[axis], hidden);
    }
    if (position != Content->AnchoredPosition())
        Content->SetAnchoredPosition(position);
    m_leftAt = position;
}

void ScrollView::Reveal(Rectangle& item) {
    const Rect view = ViewportRectangle().LocalRect(), wanted = InViewport(item);
    // At most half the spare room, so that the margins at both ends can be kept: an item of 380 in
    // a view of 400 gets 10.
    const Vec2 margin = glm::clamp(0.5f * (view.Size() - wanted.Size()), 0.0f, RevealMargin);
    m_glide = glm::max(view.Min() + margin - wanted.Min(), 0.0f) + glm::min(view.Max() - margin - wanted.Max(), 0.0f);
}

void ScrollView::OnWheel(Vec2 notches) {
    // Without vertical scrolling, the wheel's y moves the content sideways. Notches add to a glide
    // that still runs.
    m_glide += (Vertical ? -notches : Vec2(notches.y - notches.x, 0.0f)) * UnitsPerNotch;
}

void ScrollView::StopMovement() {
    m_glide = {};
    m_velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!Content)
        return;
    const Vec2 distance(ViewportRectangle().GetTransform().InverseTransformVector(Vec3(event.Delta, 0.0f)));
    if (Time::UnscaledDelta() > 0.0f)
        m_velocity = Math::Lerp(m_velocity, distance / Time::UnscaledDelta(), 0.5f);
    m_glide = {};
    Move(distance);
}

void ScrollView::OnDragEnd(const PointerEvent&) {
    // A release at 1000 units a second leaves 150 to glide.
    m_glide = std::exchange(m_velocity, {}) * FlingSeconds;
}

void ScrollView::OnLateFrame() {
    if (!Content)
        return;
    if (Content->AnchoredPosition() != m_leftAt)
        m_glide = {}; // Whoever moved the content has the last word.

    const float seconds = Time::UnscaledDelta();
    // The share does not depend on the frame rate: 1 - exp(-16 / 60) is about 23 percent of the
    // rest in 1/60 s.
    Vec2 step = Math::Length(m_glide) < GlideEnd ? m_glide : m_glide * (1.0f - std::exp(-GlideRate * seconds));
    // Taken off before the axis adds its part, which is no part of the glide.
    m_glide -= step;
    if (!Axis.empty())
        step[MainAxis()] -= Input::Axis(Axis) * AxisSpeed * seconds;
    // Called even with nothing to move, as it brings the content back within its ends after a
    // change of size.
    Move(step);
    ShowThumb();
    // Nothing has been reported at first, so the first frame with content raises Changed too.
    if (const Vec2 at = Content->AnchoredPosition(); m_reportedAt != at) {
        m_reportedAt = at;
        Changed.Raise(NormalizedPosition());
    }
}

void ScrollView::ShowThumb() const {
    if (!Thumb)
        return;
    const int axis = MainAxis();
    const float overflow = Overflow()[axis];
    Thumb->Owner().SetActive(overflow > GlideEnd);
    if (overflow <= GlideEnd)
        return;
    // The share of the content in view: 600 of overflow in 1000 units gives 0.4.
    Thumb->Size[axis] = {Length::Kind::Share,
                         std::max(1.0f - overflow / Content->LocalRect().Size()[axis], MinThumbShare)};
    Thumb->Anchor.Share[axis] = Math::Clamp01(NormalizedPosition()[axis]);
}

} // namespace Platform::UI
