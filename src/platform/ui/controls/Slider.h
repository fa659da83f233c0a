// A value on a line from left to right, set by dragging or by left and right.
#pragma once

#include "platform/ui/controls/Selectable.h"
#include "platform/ui/drawing/Image.h"

namespace Platform::UI {

class Slider : public Selectable, public DragHandler {
public:
    /// Clamps the value, and notifies if that changed it.
    void SetValue(float value);
    void SetValueSilently(float value);
    float NormalizedValue() const { return Math::InverseLerp(Min, Max, Value); }

    bool OnMove(Direction direction) override;
    void OnLateFrame() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    float Value = 0.0f;
    float Min = 0.0f;
    float Max = 1.0f;
    bool WholeNumbers = false;
    float KeyStep = 0.05f; ///< The share of the range that one press moves it by.
    Ref<Rectangle> Track;  ///< What the pointer moves along; its own rectangle by default.
    Ref<Image> Fill;
    Ref<Rectangle> Handle; ///< Its anchor moves across its parent.
    CallList OnChange;     ///< With the new value.
    CallList OnRelease;    ///< When the pointer, key or button that held it lets go.
    Signal<float> Changed;

protected:
    void OnHeldChanged(bool held) override {
        if (!held)
            OnRelease.Invoke();
    }
};

} // namespace Platform::UI
