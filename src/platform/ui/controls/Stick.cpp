/*
 * Reports how far a drag has gone along x from where the pointer came down, as a share of Reach.
 */
#include "platform/ui/controls/Stick.h"

#include "platform/ui/layout/Rectangle.h"

namespace Platform::UI {

REFLECT(Stick, Component) {
    FIELD(Reach);
    FIELD(OnChange);
}

void Stick::OnPointerDown(const PointerEvent& event) {
    m_center = LocalX(event);
}

void Stick::OnDrag(const PointerEvent& event) {
    // With a Reach of 100, 50 units right give 0.5 and 250 give 1.
    OnChange.Invoke(Math::Clamp((LocalX(event) - m_center) / Reach, -1.0f, 1.0f));
}

float Stick::LocalX(const PointerEvent& event) const {
    return Rectangle::Of(Owner()).ScreenToLocal(event.Position).x;
}

} // namespace Platform::UI
