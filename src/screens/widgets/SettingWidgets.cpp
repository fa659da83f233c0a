#include "screens/widgets/SettingWidgets.h"

#include "platform/animation/animator/Animator.h"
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

float SliderHandler::GetSliderNormalizedValue() const {
    const float range = std::abs(SliderReference->Max - SliderReference->Min);
    return range > 0.0f ? SliderReference->Value / range : 0.0f;
}

void SliderHandler::SetSliderNormalizedValue(float normalizedValue) {
    SliderReference->SetValue(std::abs(SliderReference->Max - SliderReference->Min) * normalizedValue);
}

void SliderHandler::SetSliderValue(int value) {
    SliderReference->SetValue(static_cast<float>(value));
}

void SliderHandler::OnValueChange() {
    OnSliderValueChange.Raise(*this);
    if (ValueText)
        ValueText->SetText(FloatText(SliderReference->Value));
}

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

} // namespace Orvo::VKZ
