/*
 * Turns a finger or the mouse on a pad into a knob position and an output vector. Each frame keeps
 * one order: the touch state is refreshed, then merged with the mouse state into one input state,
 * which in turn drives the visibility, the knob and the notifications. OnFrame does not call
 * UpdateMouseState, so the mouse counts only when other code does, and a touch takes precedence
 * over it.
 */
#include "ui/screen/UIStickScript.h"

#include "core/math/MathUtils.h"

namespace Orvo::Velmora {

REFLECT(UIStickScript, Component) {
    FIELD(Stick);
    FIELD(Background);
    FIELD(Radius);
    FIELD(RemapCurve);
    FIELD(HideWhenNoInput);
    FIELD(ProcessInputOutside);
    FIELD(Precision);
    FIELD(OnStickEvent);
    FIELD(OnStickHorizontalAxisEvent);
    FIELD(OnStickVerticalAxisEvent);
}

void UIStickScript::OnStart() {
    CanvasGroup = GetComponent<UI::CanvasGroup>();
    StickTransform = UI::Rectangle::Of(*Stick);
    BackgroundTransform = UI::Rectangle::Of(*Background);
    ApplyVisibility();
}

void UIStickScript::OnFrame() {
    UpdateTouchState();
    UpdateInputState();
    UpdateStick();
}

void UIStickScript::UpdateTouchState() {
    const std::span<const Touch> touches = Input::Touches();
    const auto touch = std::ranges::find_if(touches, [this](const Touch& candidate) {
        // Once a finger is held, only its id is matched, so a second finger on the pad is ignored
        // until the first is let go.
        if (CurrentTouchState)
            return candidate.FingerId == CurrentTouchState->FingerId;
        return candidate.Phase == TouchPhase::Began && BackgroundTransform->ContainsScreenPoint(candidate.Position);
    });
    // A held finger that is missing from the list counts as lifted.
    if (touch == touches.end() || touch->IsOver() || IsOutOfReach(touch->Position))
        CurrentTouchState.reset();
    else
        CurrentTouchState = *touch;
}

void UIStickScript::UpdateMouseState() {
    if (Input::Pressed(MouseButton::Left) && BackgroundTransform->ContainsScreenPoint(Input::MousePosition()))
        CurrentMouseState.down = true;
    if (CurrentMouseState.down)
        CurrentMouseState.position = Input::MousePosition();
    // Reach is tested after the position is refreshed. With ProcessInputOutside off, dragging off
    // the pad therefore lets go at once, and only a new press on the pad takes hold again.
    if (IsOutOfReach(CurrentMouseState.position) || Input::Released(MouseButton::Left))
        CurrentMouseState.down = false;
}

void UIStickScript::UpdateInputState() {
    // SetValid moves the old validity into previousValid, so it has to run just once a frame for
    // UpdateStick to see input begin and end.
    CurrentInputState.SetValid(CurrentTouchState || CurrentMouseState.down);
    CurrentInputState.position = CurrentTouchState ? CurrentTouchState->Position : CurrentMouseState.position;
}

void UIStickScript::UpdateStick() {
    if (CurrentInputState.valid != CurrentInputState.previousValid)
        ApplyVisibility();
    if (CurrentInputState.valid) {
        const Vec2 offset = OffsetOf(CurrentInputState.position);
        const Vec2 direction = Math::Normalized(offset);
        const float length = std::min(glm::length(offset), Radius);
        PlaceKnob(direction * length);
        // With a Radius of 0.5 and no curve, an offset of (0.25, 0) has a share of 0.5 and reports
        // (0.5, 0), while (0.3, 0.4) has a share of 1 and reports (0.6, 0.8). Only the length is
        // rounded, so the direction is not snapped.
        const float share = Radius > 0.0f ? length / Radius : 0.0f;
        Notify(direction * MathUtils::Round(RemapCurve.IsEmpty() ? share : RemapCurve.Evaluate(share), Precision));
    } else if (CurrentInputState.previousValid) {
        PlaceKnob({});
        Notify({});
    }
}

/// From the pad's centre, -0.5 to 0.5 on each axis.
Vec2 UIStickScript::OffsetOf(Vec2 screenPoint) const {
    return BackgroundTransform->NormalizedPoint(BackgroundTransform->ScreenToLocal(screenPoint)) - Vec2(0.5f);
}

bool UIStickScript::IsOutOfReach(Vec2 screenPoint) const {
    return !ProcessInputOutside &&
           (!BackgroundTransform->ContainsScreenPoint(screenPoint) || glm::length(OffsetOf(screenPoint)) > Radius);
}

void UIStickScript::PlaceKnob(Vec2 offset) {
    const Vec2 size(StickTransform->Width(), StickTransform->Height());
    Transform& knob = Stick->GetTransform();
    knob.SetLocalPosition(Vec3(offset * size, knob.LocalPosition().z));
}

void UIStickScript::Notify(Vec2 output) {
    OnStickAction.Raise(output);
    OnStickEvent.Invoke(output);
    OnStickHorizontalAxisEvent.Invoke(output.x);
    OnStickVerticalAxisEvent.Invoke(output.y);
}

void UIStickScript::ApplyVisibility() {
    // The group is optional, and without one HideWhenNoInput has no effect.
    if (CanvasGroup)
        CanvasGroup->SetAlpha(CurrentInputState.valid || !HideWhenNoInput ? 1.0f : 0.0f);
}

} // namespace Orvo::Velmora
