// Input for tests and runs without a display. What a script does takes effect at the start of the next frame.
#pragma once

#include "platform/input/InputDevice.h"

#include <functional>

namespace Platform {

// Calls that change InputState only queue up until Poll; rumble support and the language answer at
// once. Without a script it reports nothing, and no pad.
class ScriptedInputDevice final : public InputDevice {
public:
    // The arguments of one Rumble call as they came, after Input has split the pulse between the
    // motors.
    struct Pulse {
        float Heavy = 0.0f;
        float Light = 0.0f;
        float Seconds = 0.0f;
    };

    void Press(Key key) { Set(key, true); }
    void Release(Key key) { Set(key, false); }
    void Set(Key key, bool down);
    void Tap(Key key);

    void PlugPad();
    void UnplugPad();
    void Set(PadButton button, bool down);
    void Tap(PadButton button);
    void Set(PadAxis axis, float value);

    void MoveMouse(Vec2 position);
    void Set(MouseButton button, bool down);
    void Click(Vec2 position);
    void Scroll(Vec2 notches);

    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId);

    void Set(const MotionSensors& sensors);
    void Set(DeviceOrientation orientation);
    void SetFocus(bool focused);
    void RequestQuit();
    /// As the system's warning that memory runs low.
    void WarnOfLowMemory();
    // Not queued, since the language is no part of InputState.
    void SetLanguage(SystemLanguage language) { m_language = language; }

    // Grows with every Rumble call, which tells a repeated pulse from one that was never played.
    int PulseCount() const { return m_pulseCount; }
    const Pulse& LastPulse() const { return m_lastPulse; }

    void Poll(InputState& state) override;
    bool CanRumble() const override { return m_hasPad; }
    void Rumble(float heavy, float light, float seconds) override;
    SystemLanguage Language() const override { return m_language; }

private:
    // Run in order and then emptied by Poll; the functions hold copies of their arguments.
    std::vector<std::function<void(InputState&)>> m_pending;
    SystemLanguage m_language = SystemLanguage::English;
    bool m_hasPad = false;
    int m_pulseCount = 0;
    Pulse m_lastPulse;
};

} // namespace Platform
