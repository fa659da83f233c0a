/*
 * Turns drags and left or right moves into a value within Min and Max, and mirrors that value in
 * the fill and handle on each late frame. Input goes through SetValue, which notifies only on a
 * real change.
 */
#include "platform/ui/controls/Slider.h"

namespace Platform::UI {

REFLECT(Slider, Selectable) {
    FIELD(Value);
    FIELD(Min);
    FIELD(Max);
    FIELD(WholeNumbers);
    FIELD(KeyStep);
    FIELD(Track);
    FIELD(Fill);
    FIELD(Handle);
    FIELD(OnChange);
    FIELD(OnRelease);
    METHOD(SetValue);
}

void Slider::SetValueSilently(float value) {
    // NaN leaves the old value. Rounding comes before the clamp, so the limits hold even if they
    // are not whole.
    if (!std::isnan(value))
        Value = Math::Clamp(WholeNumbers ? Math::Round(value) : value, Min, Max);
}

void Slider::SetValue(float value) {
    const float before = Value;
    SetValueSilently(value);
    // Both listeners get this copy, even if the first one sets another value.
    if (const float after = Value; after != before) {
        OnChange.Invoke(after);
        Changed.Raise(after);
    }
}

bool Slider::OnMove(Direction direction) {
    if (direction != Direction::Left && direction != Direction::Right)
        return false;
    // On a range of 0 to 10 a KeyStep of 0.05 gives 0.5, which whole numbers raise to 1.
    const float step = std::max(KeyStep * (Max - Min), WholeNumbers ? 1.0f : 0.0f);
    SetValue(Value + (direction == Direction::Right ? step : -step));
    // True even at the end of the range, so that the focus stays put there.
    return true;
}

void Slider::OnLateFrame() {
    Selectable::OnLateFrame();
    if (Fill)
        Fill->SetFillAmount(NormalizedValue());
    if (Handle)
        Handle->Anchor.Share.x = NormalizedValue();
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The track of a slider that is a whole row is far from its caption, and a press on that only takes the focus.
    Rectangle& track = Track ? *Track : Rectangle::Of(Owner());
    if (track.ContainsScreenPoint(event.Position))
        OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    Rectangle& track = Track ? *Track : Rectangle::Of(Owner());
    if (IsUsable())
        SetValue(Math::Lerp(Min, Max, track.NormalizedPoint(track.ScreenToLocal(event.Position)).x));
}

} // namespace Platform::UI
