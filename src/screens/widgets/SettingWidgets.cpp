/*
 * Passes changes of sliders, toggles and buttons on to listeners, and keeps a toggle in step with
 * the real state of the window. The fullscreen toggle asks the device for the change, then reads
 * back what the device reports. Follow() also runs on enabling and on each frame.
 */
#include "screens/widgets/SettingWidgets.h"

#include "platform/animation/animator/Animator.h"
#include "platform/device/Log.h"
#include "platform/graphics/Graphics.h"
#include "platform/scene/Runtime.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {

REFLECT(SliderHandler, Component) {
    FIELD(Variable);
    FIELD(SliderReference);
    FIELD(ValueText);
    METHOD(OnValueChange);
}

REFLECT(ToggleHandler, Component) {
    FIELD(ValueId);
    FIELD(ToggleReference);
    METHOD(OnValueChange);
}

REFLECT(FullscreenToggle, Component) {
    FIELD(ToggleReference);
    METHOD(OnValueChange);
}

REFLECT(GravitySlider, Component) {
    FIELD(SliderReference);
    FIELD(SliderCenter);
    METHOD(OnSliderHandlerReleased);
}

REFLECT(ButtonAnimationHandler, Component) {
    FIELD(AnimatorReference);
    FIELD(OnPointerDownAnimationTrigger);
    FIELD(OnPointerUpAnimationTrigger);
    METHOD(OnPointerDown);
    METHOD(OnPointerUp);
    METHOD(SetAnimationTrigger);
}

// A range of zero width gives 0 instead of dividing by zero.
float SliderHandler::GetSliderNormalizedValue() const {
    const float range = std::abs(SliderReference->Max - SliderReference->Min);
    return range > 0.0f ? SliderReference->Value / range : 0.0f;
}

// For a slider from 0 to 20, 0.25 sets 5.
void SliderHandler::SetSliderNormalizedValue(float normalizedValue) {
    SliderReference->SetValue(std::abs(SliderReference->Max - SliderReference->Min) * normalizedValue);
}

void SliderHandler::SetSliderValue(int value) {
    SliderReference->SetValue(static_cast<float>(value));
}

// The text is written after the listeners ran, so it shows the value they left in the slider.
void SliderHandler::OnValueChange() {
    OnSliderValueChange.Raise(*this);
    if (ValueText)
        ValueText->SetText(FloatText(SliderReference->Value));
}

// The trigger is set before the event is raised; without an animator the event is still raised.
void ButtonAnimationHandler::OnPointerDown() {
    SetAnimationTrigger(OnPointerDownAnimationTrigger);
    OnPointerDownEvent.Raise(*this);
}

void ButtonAnimationHandler::OnPointerUp() {
    SetAnimationTrigger(OnPointerUpAnimationTrigger);
    OnPointerUpEvent.Raise(*this);
}

void ButtonAnimationHandler::SetAnimationTrigger(const std::string& trigger) {
    if (AnimatorReference)
        AnimatorReference->SetTrigger(trigger);
}

void FullscreenToggle::OnValueChange() {
    if (!ToggleReference || !Runtime::Find<Graphics>())
        return;
    GraphicsDevice& device = Graphics::Get().Device();
    // The device is asked only when its state differs from the toggle, and the warning appears
    // only when it refuses.
    if (ToggleReference->IsOn != device.IsFullscreen() && !device.SetFullscreen(ToggleReference->IsOn))
        Log::Warning("{0}: the window cannot go {1}", Owner().Path(), ToggleReference->IsOn ? "full screen" : "back");
    // After a refusal this puts the toggle back to the window's actual state.
    Follow();
}

void FullscreenToggle::Follow() {
    const bool fullscreen = Runtime::Find<Graphics>() && Graphics::Get().Device().IsFullscreen();
    // Set silently, so that the correction does not come back through OnValueChange as a new
    // request.
    if (ToggleReference && ToggleReference->IsOn != fullscreen)
        ToggleReference->SetIsOnSilently(fullscreen);
}

} // namespace Orvo::VKZ
