// The player's controls. Each sits beside the raw BikeInputData of a control layout and writes some of its fields on
// every frame. Where two write one field the later wins, so a layout holds a single scheme.
#pragma once

#include "platform/ui/Theme.h"
#include "platform/ui/controls/Pointer.h"
#include "platform/ui/drawing/Graphic.h"
#include "vehicle/input/BikeInputData.h"

namespace Brightwhirl::Handlebar {

class BikeInputController : public Component {
public:
    /// The record on the same object, unless another was given. May be none.
    Ref<BikeInputData> Data();

    Ref<BikeInputData> data;
};

/// Steers by a value that an on-screen control sets.
class BikeAnalogSteerInputController final : public BikeInputController {
public:
    void OnFrame() override { Data()->SetSteer(steerValue); }

    void SetSteer(float steer) { steerValue = steer; }

private:
    float steerValue = 0.0f;
};

/// Keys and gamepads, by the axes of the input settings. A field without an axis is left alone.
class BikeAxisInputController final : public BikeInputController {
public:
    void OnFrame() override;

    std::string steerAxisName;
    std::string throttleAxisName;
    std::string brakeAxisName; ///< Brakes fully at -1.
    std::string wheelieAxisName;
    std::string stoppieAxisName;
};

/// From its first use on, it writes the brake on every frame.
class BikeBrakeButtonInputController final : public BikeInputController {
public:
    void OnFrame() override;

    void HandlePressed() { inputValue = 1.0f; }
    void HandleReleased() { inputValue = 0.0f; }

private:
    std::optional<float> inputValue;
};

class BikeThrottleButtonInputController final : public BikeInputController {
public:
    void OnEnable() override;
    void OnFrame() override;

    void HandlePressed() { SetAction(&BikeThrottleButtonInputController::MoveToPressed); }
    void HandleReleased() { SetAction(&BikeThrottleButtonInputController::HoldReleased); }

    float pressedValue = 0.0f;
    float timeToPressedValue = 0.0f; ///< Seconds of smoothing.
    bool autoThrottle = false;       ///< Open by itself, except while braking.

private:
    using Action = void (BikeThrottleButtonInputController::*)();

    void SetAction(Action action);
    void MoveToPressed();
    void HoldReleased() { Data()->SetThrottle(0.0f); }

    float pressedValueSpeed = 0.0f;
    Action updateAction = nullptr;
};

/// Steers by tilting the device; a flick of its top edge pulls a wheelie or a stoppie.
class BikeDeviceTiltInputController final : public BikeInputController {
public:
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    bool enableSteering = true;
    float steerFactor = 1.0f; ///< Steer for each g across the screen.
    bool enableLeaning = true;
    float wheelieAngularSpeedLimit = 2.0f; ///< rad/s.
    float stoppieAngularSpeedLimit = -2.0f;
    float accelerometerLeaningSampleTime = 0.2f;

private:
    void EstimateRotationRate(float accelerationY);

    float rotationRate = 0.0f;
    bool accelerometerFallback = false;
    float lastAccelerationY = 0.0f;
    float elapsedAccelerationTimer = 0.0f;
};

/// Passes presses of a screen area on to calls wired in data, with the pointer's position.
class MouseHandler final : public Component, public UI::PointerHandler {
public:
    void OnPointerDown(const UI::PointerEvent& event) override;
    void OnPointerUp(const UI::PointerEvent& event) override;
    void OnDisable() override;
    /// Whether a pointer holds it.
    bool IsHeld() const { return !m_fingers.empty(); }

    CallList mouseDownEvent;
    CallList mouseUpEvent;
    /// Optional: the graphic that takes pressedColor while a pointer holds the control, so that a thumb sees it held.
    Ref<UI::Graphic> pressedGraphic;
    UI::ThemeColor pressedColor;

private:
    void ShowHeld(bool held);

    std::vector<int> m_fingers; ///< The pointers that hold it.
    Color m_releasedColor;
};

} // namespace Brightwhirl::Handlebar
