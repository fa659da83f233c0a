// An analogue stick on the screen. It follows one finger that touched down on its pad, and reports a vector of length
// 0 to 1 in every frame of that, then (0, 0) once.
#pragma once

#include "core/Namespaces.h"
#include "platform/input/Input.h"
#include "platform/math/Curve.h"
#include "platform/scene/CallList.h"
#include "platform/ui/Canvas.h"

namespace Orvo::Velmora {

class UIStickScript final : public Component {
public:
    using StickAction = Signal<Vec2>;
    using StickEvent = CallList;     ///< Passes a Vec2.
    using StickAxisEvent = CallList; ///< Passes a float.

    void OnStart() override;
    void OnFrame() override;

    /// Lets the left mouse button stand in for a finger, for whoever calls it each frame.
    void UpdateMouseState();

    Ref<SceneObject> Stick;
    Ref<SceneObject> Background;
    float Radius = 0.5f; ///< In pad sizes. The knob's own size, however, scales how far it is drawn.
    Curve RemapCurve;    ///< From the share of the radius to the output's length; empty for no change.
    bool HideWhenNoInput = false;
    bool ProcessInputOutside = true; ///< Keeps following a finger that leaves the pad.
    int Precision = 2;               ///< Decimals of the output's length.
    StickEvent OnStickEvent;
    StickAxisEvent OnStickHorizontalAxisEvent;
    StickAxisEvent OnStickVerticalAxisEvent;

    StickAction OnStickAction;

private:
    struct MouseState {
        Vec2 position;
        bool down = false;
    };

    struct InputState {
        void SetValid(bool v) { previousValid = std::exchange(valid, v); }

        Vec2 position; ///< In pixels.
        bool valid = false;
        bool previousValid = false;
    };

    void UpdateTouchState();
    void UpdateInputState();
    void UpdateStick();
    Vec2 OffsetOf(Vec2 screenPoint) const;
    bool IsOutOfReach(Vec2 screenPoint) const;
    void PlaceKnob(Vec2 offset);
    void Notify(Vec2 output);
    void ApplyVisibility();

    Ref<UI::Rectangle> StickTransform;
    Ref<UI::Rectangle> BackgroundTransform;
    Ref<UI::CanvasGroup> CanvasGroup;
    std::optional<Touch> CurrentTouchState;
    MouseState CurrentMouseState;
    InputState CurrentInputState;
};

} // namespace Orvo::Velmora
