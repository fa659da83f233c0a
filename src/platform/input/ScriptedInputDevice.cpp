/*
 * Stores each scripted action as a function and runs them all on the state at the next Poll, in
 * the order in which they were called. They go through the same InputState methods as real input,
 * so edges, waiting presses and touches behave alike. Rumble is only recorded, for the script to
 * look at.
 */
#include "platform/input/ScriptedInputDevice.h"

namespace Platform {

void ScriptedInputDevice::Set(Key key, bool down) {
    m_pending.push_back([=](InputState& state) { state.Keys.Set(key, down); });
}

void ScriptedInputDevice::Set(PadButton button, bool down) {
    m_pending.push_back([=](InputState& state) { state.PadButtons.Set(button, down); });
}

void ScriptedInputDevice::Set(PadAxis axis, float value) {
    m_pending.push_back([=](InputState& state) { state.Axis(axis) = value; });
}

void ScriptedInputDevice::MoveMouse(Vec2 position) {
    m_pending.push_back([=](InputState& state) { state.MoveMouse(position); });
}

void ScriptedInputDevice::Set(MouseButton button, bool down) {
    m_pending.push_back([=](InputState& state) { state.SetMouseButton(button, down); });
}

void ScriptedInputDevice::Scroll(Vec2 notches) {
    m_pending.push_back([=](InputState& state) { state.Scroll += notches; });
}

void ScriptedInputDevice::TouchDown(int fingerId, Vec2 position) {
    m_pending.push_back([=](InputState& state) { state.Touches.Begin(fingerId, position); });
}

void ScriptedInputDevice::TouchMove(int fingerId, Vec2 position) {
    m_pending.push_back([=](InputState& state) { state.Touches.Move(fingerId, position); });
}

void ScriptedInputDevice::TouchUp(int fingerId) {
    m_pending.push_back([=](InputState& state) { state.Touches.End(fingerId); });
}

// The capture copies the sensors although the parameter is a reference, so the caller's object
// need not last until Poll.
void ScriptedInputDevice::Set(const MotionSensors& sensors) {
    m_pending.push_back([=](InputState& state) { state.Sensors = sensors; });
}

void ScriptedInputDevice::Set(DeviceOrientation orientation) {
    m_pending.push_back([=](InputState& state) { state.Orientation = orientation; });
}

void ScriptedInputDevice::SetFocus(bool focused) {
    m_pending.push_back([=](InputState& state) { state.HasFocus = focused; });
}

void ScriptedInputDevice::RequestQuit() {
    m_pending.push_back([=](InputState& state) { state.QuitRequested = true; });
}

void ScriptedInputDevice::WarnOfLowMemory() {
    m_pending.push_back([](InputState& state) { state.LowMemory = true; });
}

// Both edges arrive in one Poll, so the key shows as Pressed and Released but not Held. A second
// tap before that Poll shows a frame later.
void ScriptedInputDevice::Tap(Key key) {
    Set(key, true);
    Set(key, false);
}

void ScriptedInputDevice::Tap(PadButton button) {
    Set(button, true);
    Set(button, false);
}

// The move comes first so that the touch begins at the clicked place.
void ScriptedInputDevice::Click(Vec2 position) {
    MoveMouse(position);
    Set(MouseButton::Left, true);
    Set(MouseButton::Left, false);
}

void ScriptedInputDevice::PlugPad() {
    m_hasPad = true;
}

// CanRumble changes at once, but the releases and the pad count wait for Poll. Buttons that were
// not down are left without an edge, as Set ignores a state that it already has.
void ScriptedInputDevice::UnplugPad() {
    m_hasPad = false;
    m_pending.push_back([](InputState& state) {
        state.PadAxes = {};
        for (int button = 0; button < static_cast<int>(PadButton::Count); ++button)
            state.PadButtons.Set(static_cast<PadButton>(button), false);
    });
}

void ScriptedInputDevice::Poll(InputState& state) {
    for (const auto& change : m_pending)
        change(state);
    m_pending.clear();
    state.PadCount = m_hasPad ? 1 : 0;
}

void ScriptedInputDevice::Rumble(float heavy, float light, float seconds) {
    m_lastPulse = {heavy, light, seconds};
    ++m_pulseCount;
}

} // namespace Platform
