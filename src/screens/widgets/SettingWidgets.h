// The wrappers that bind a slider or a toggle of a settings screen to the value it stands for, a slider that springs
// back to its centre, and a button that plays animator triggers. Like the choosers they store nothing: the owning
// screen reads the stored value in and writes each change from their callbacks.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/text/Label.h"

namespace Platform {
class Animator;
}

namespace Orvo::VKZ {

class SliderHandler final : public Component {
public:
    using SliderHandlerEvent = Signal<SliderHandler&>;

    ObjectId ValueId() const { return Variable ? Variable->Id() : ObjectId(); }

    /// The value over the width of the range, which is the slider's own share only when its minimum is 0.
    float GetSliderNormalizedValue() const;
    void SetSliderNormalizedValue(float normalizedValue);
    void SetSliderValue(int value);
    /// Bound to the slider's change.
    void OnValueChange();

    SliderHandlerEvent OnSliderValueChange;
    Asset<FloatSettingsVariable> Variable;
    Ref<UI::Slider> SliderReference;
    Ref<UI::Label> ValueText; ///< Optional.
};

class ToggleHandler final : public Component {
public:
    using ToggleHandlerEvent = Signal<ToggleHandler&>;

    /// A change notifies through the toggle, and so reaches OnValueChange.
    void SetToggleValue(bool value) { ToggleReference->SetIsOn(value); }
    bool GetToggleValue() const { return ToggleReference->IsOn; }
    void SetInteractable(bool interactable) { ToggleReference->SetInteractable(interactable); }
    /// Bound to the toggle's change.
    void OnValueChange() { OnToggleValueChange.Raise(*this); }

    ToggleHandlerEvent OnToggleValueChange;
    ObjectId ValueId;
    Ref<UI::Toggle> ToggleReference;
};

/// Puts the window in full screen or back, as F11 does, and follows the window when F11 changes it while the screen
/// is open. The window's placement keeps the choice for the next start. Without a window the toggle stays off.
class FullscreenToggle final : public Component {
public:
    void OnEnable() override { Follow(); }
    void OnFrame() override { Follow(); }
    /// Bound to the toggle's change.
    void OnValueChange();

    Ref<UI::Toggle> ToggleReference;

private:
    void Follow();
};

class GravitySlider final : public Component {
public:
    /// Bound to the release of the slider's handle.
    void OnSliderHandlerReleased() { SliderReference->SetValue(SliderCenter); }

    Ref<UI::Slider> SliderReference;
    float SliderCenter = 0.0f;
};

class ButtonAnimationHandler final : public Component {
public:
    using ButtonAnimationEvent = Signal<ButtonAnimationHandler&>;

    void OnPointerDown();
    void OnPointerUp();
    void SetAnimationTrigger(const std::string& trigger);

    ButtonAnimationEvent OnPointerDownEvent;
    ButtonAnimationEvent OnPointerUpEvent;
    Ref<Animator> AnimatorReference;
    std::string OnPointerDownAnimationTrigger = "OnPointerDown";
    std::string OnPointerUpAnimationTrigger = "OnPointerUp";
};

} // namespace Orvo::VKZ
