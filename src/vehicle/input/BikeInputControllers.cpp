/*
 * Turns axes, on-screen buttons and device tilt into the controls of a BikeInputData record. The
 * controllers share that record through Data() and write to it from their own OnFrame, so where
 * two of them set the same control, the later write stands. MouseHandler knows nothing of the
 * record: it tracks the fingers on a control, draws it as held and passes presses and releases on
 * through its events.
 */
#include "vehicle/input/BikeInputControllers.h"

#include "platform/input/Input.h"

namespace Brightwhirl::Handlebar {

REFLECT(BikeInputController, Component) {
    FIELD(data);
}

REFLECT(BikeAnalogSteerInputController, BikeInputController) {
    METHOD(SetSteer);
}

REFLECT(BikeAxisInputController, BikeInputController) {
    FIELD(steerAxisName);
    FIELD(throttleAxisName);
    FIELD(brakeAxisName);
    FIELD(wheelieAxisName);
    FIELD(stoppieAxisName);
}

REFLECT(BikeBrakeButtonInputController, BikeInputController) {
    METHOD(HandlePressed);
    METHOD(HandleReleased);
}

REFLECT(BikeThrottleButtonInputController, BikeInputController) {
    FIELD(pressedValue);
    FIELD(timeToPressedValue);
    FIELD(autoThrottle);
    METHOD(HandlePressed);
    METHOD(HandleReleased);
}

REFLECT(BikeDeviceTiltInputController, BikeInputController) {
    FIELD(enableSteering);
    FIELD(steerFactor);
    FIELD(enableLeaning);
    FIELD(wheelieAngularSpeedLimit);
    FIELD(stoppieAngularSpeedLimit);
    FIELD(accelerometerLeaningSampleTime);
}

REFLECT(MouseHandler, Component) {
    FIELD(mouseDownEvent);
    FIELD(mouseUpEvent);
    FIELD(pressedGraphic);
    FIELD(pressedColor);
}

void MouseHandler::OnPointerDown(const UI::PointerEvent& event) {
    if (std::ranges::find(m_fingers, event.FingerId) == m_fingers.end()) {
        m_fingers.push_back(event.FingerId);
        // Only the first finger changes the drawing. With two fingers down, lifting one leaves the
        // control drawn as held, though mouseUpEvent is still invoked.
        if (m_fingers.size() == 1)
            ShowHeld(true);
    }
    mouseDownEvent.Invoke(event.Position);
}

void MouseHandler::OnPointerUp(const UI::PointerEvent& event) {
    if (const auto finger = std::ranges::find(m_fingers, event.FingerId); finger != m_fingers.end()) {
        m_fingers.erase(finger);
        if (m_fingers.empty())
            ShowHeld(false);
    }
    mouseUpEvent.Invoke(event.Position);
}

void MouseHandler::OnDisable() {
    // A control hidden under a thumb is drawn released when it comes back; its pointer's release reaches it no more.
    if (!m_fingers.empty())
        ShowHeld(false);
    m_fingers.clear();
}

void MouseHandler::ShowHeld(bool held) {
    if (!pressedGraphic)
        return;
    // Takes the colour at the moment of the press, so a graphic recoloured in between returns to
    // its latest colour. Two calls with true in a row would store the pressed colour as the
    // released one; the finger count prevents that.
    if (held)
        m_releasedColor = pressedGraphic->GetColor();
    pressedGraphic->SetColor(held ? Color(pressedColor) : m_releasedColor);
}

Ref<BikeInputData> BikeInputController::Data() {
    // A record assigned in the data wins. Otherwise the one on the same object is found and kept;
    // if there is none, the result is empty and the next call searches again.
    if (!data)
        data = GetComponent<BikeInputData>();
    return data;
}

void BikeAxisInputController::OnFrame() {
    // The call also fills the data member, which the lines below use directly.
    if (!Data())
        return;
    // An axis without a name is not written at all, which leaves that control to another
    // controller.
    if (!steerAxisName.empty())
        data->SetSteer(Input::Axis(steerAxisName));
    if (!throttleAxisName.empty())
        data->SetThrottle(Input::Axis(throttleAxisName));
    // The sign is flipped, so an axis at -0.8 brakes with 0.8. One axis can thus serve the
    // throttle upwards and the brake downwards.
    if (!brakeAxisName.empty())
        data->SetBrake(-Input::Axis(brakeAxisName));
    if (!wheelieAxisName.empty())
        data->SetWheelie(Input::Axis(wheelieAxisName));
    if (!stoppieAxisName.empty())
        data->SetStoppie(Input::Axis(stoppieAxisName));
}

void BikeBrakeButtonInputController::OnFrame() {
    // While inputValue is empty nothing is written, and a brake set by another controller stands.
    if (inputValue)
        Data()->SetBrake(*inputValue);
}

void BikeThrottleButtonInputController::OnEnable() {
    if (autoThrottle)
        HandlePressed();
}

void BikeThrottleButtonInputController::OnFrame() {
    if (updateAction)
        (this->*updateAction)();
}

void BikeThrottleButtonInputController::SetAction(Action action) {
    // An action is only accepted once a record exists, which is why MoveToPressed can dereference
    // Data() unchecked.
    if (Data())
        updateAction = action;
}

void BikeThrottleButtonInputController::MoveToPressed() {
    BikeInputData& record = *Data();
    // This branch never clears the action: it must go on watching the brake, cutting the throttle
    // while braking and restoring it afterwards.
    if (autoThrottle) {
        record.SetThrottle(record.brake > 0.0f ? 0.0f : pressedValue);
        return;
    }
    // Eases from the record's present throttle, so a press during a release continues from there
    // without a jump.
    record.SetThrottle(
        Math::SmoothDamp(record.throttle, pressedValue, pressedValueSpeed, timeToPressedValue, Time::Delta()));
    // Once the target is reached the action ends, and the throttle is no longer written from here.
    if (Math::Approximately(record.throttle, pressedValue))
        updateAction = nullptr;
}

void BikeDeviceTiltInputController::OnWake() {
    // The accelerometer stands in only where there is no gyroscope.
    accelerometerFallback = !Input::HasGyroscope() && Input::HasAccelerometer();
    // Without a sensor or a record the component turns itself off, so OnFrame can use Data()
    // unchecked.
    SetEnabled((Input::HasGyroscope() || Input::HasAccelerometer()) && Data());
}

void BikeDeviceTiltInputController::OnEnable() {
    if (!accelerometerFallback)
        Input::SetGyroscopeEnabled(true);
}

void BikeDeviceTiltInputController::OnDisable() {
    Input::SetGyroscopeEnabled(false);
}

void BikeDeviceTiltInputController::OnFrame() {
    if (accelerometerFallback)
        EstimateRotationRate(Input::Acceleration().y);
    else
        rotationRate = Input::RotationRate().x;

    // Gravity leaves out the shaking of the hand; the fallback has to steer by the raw
    // acceleration, which includes it.
    if (enableSteering)
        Data()->SetSteer((accelerometerFallback ? Input::Acceleration() : Input::Gravity()).x * steerFactor);
    if (enableLeaning) {
        // Both are on or off, and the limits are signed: with 2 and -2, a rate of 3 gives a
        // wheelie, -3 a stoppie and 1 neither.
        Data()->SetWheelie(rotationRate > wheelieAngularSpeedLimit ? 1.0f : 0.0f);
        Data()->SetStoppie(rotationRate < stoppieAngularSpeedLimit ? 1.0f : 0.0f);
    }
}

void BikeDeviceTiltInputController::EstimateRotationRate(float accelerationY) {
    constexpr float RatePerG = 10.0f;

    // Between samples the last rate holds, so a wheelie or stoppie lasts at least until the next
    // one.
    if (elapsedAccelerationTimer > accelerometerLeaningSampleTime) {
        // A change from 0.1 to -0.2 gives a rate of 3. It is not divided by the elapsed time, so a
        // longer sample time yields larger rates for the same movement, and the two limits must be
        // tuned along with it.
        rotationRate = (lastAccelerationY - accelerationY) * RatePerG;
        elapsedAccelerationTimer = 0.0f;
        lastAccelerationY = accelerationY;
    }
    elapsedAccelerationTimer += Time::Delta();
}

} // namespace Brightwhirl::Handlebar
