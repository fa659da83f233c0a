/*
 * Moves a control to the point of a press and fades its graphic in, then out again after a delay.
 * A single pending call carries the fade-out, and it is stopped wherever the control is shown or
 * reset, so that an old timer can't hide a control that has just come into use. The position and
 * alpha read on wake are what later resets return to.
 */
#include "vehicle/input/FloatingControl.h"

namespace Orvo::VKZ {

REFLECT(FloatingControl, Component) {
    FIELD(control);
    FIELD(graphic);
    FIELD(fadeEvents);
    FIELD(fadeDuration);
    FIELD(fadeOutDelay);
    METHOD(OnControlPressed);
    METHOD(OnControlReleased);
}

void FloatingControl::OnWake() {
    originalPosition = UI::Rectangle::Of(control->Owner()).AnchoredPosition();
    originalAlpha = graphic->GetColor().A;
}

void FloatingControl::OnEnable() {
    PutBack(0.0f, 0.0f);
    GameEvent::Register(fadeEvents, this, &FloatingControl::FadeIn);
}

void FloatingControl::OnDisable() {
    GameEvent::Unregister(fadeEvents, this, &FloatingControl::FadeIn);
    // On teardown the control or its graphic may have gone first. If both remain, the control is
    // left visible in its first place.
    if (control && graphic)
        PutBack(originalAlpha, 0.0f);
}

void FloatingControl::OnControlPressed(const UI::PointerEvent& event) {
    m_pendingFadeOut.Stop();
    control->SetPosition(Vec3(event.Position, 0.0f));
    graphic->CrossFadeAlpha(originalAlpha, fadeDuration);
}

void FloatingControl::FadeIn() {
    PutBack(originalAlpha, fadeDuration);
    // The wait counts from the start of the fade-in, so that time is added: a fade of 0.3 s and a
    // delay of 2 s start the fade-out after 2.3 s. It must follow PutBack, which stops any pending
    // call.
    FadeOutAfter(fadeDuration + fadeOutDelay);
}

void FloatingControl::FadeOutAfter(float seconds) {
    m_pendingFadeOut.Stop();
    m_pendingFadeOut = CallAfter(seconds, [this] { FadeOut(); });
}

void FloatingControl::PutBack(float alpha, float seconds) {
    m_pendingFadeOut.Stop();
    UI::Rectangle::Of(control->Owner()).SetAnchoredPosition(originalPosition);
    graphic->CrossFadeAlpha(alpha, seconds);
}

} // namespace Orvo::VKZ
