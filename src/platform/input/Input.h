// What the player is doing in this frame. It is read from the device once, at the frame's start.
// Positions are in the window's pixels, from its bottom left corner.
//
// The application installs it with the machine's device: Runtime::Install<Input>(MakeSdlInputDevice()).
// Otherwise it runs on a script: Input::Script().Tap(Key::Enter).
#pragma once

#include "platform/input/InputSettings.h"
#include "platform/input/ScriptedInputDevice.h"
#include "platform/scene/Runtime.h"

#include <span>
#include <string_view>

namespace Platform {

class Input final : public Service {
public:
    static constexpr std::string_view SettingsAddress = "settings/input";

    explicit Input(std::unique_ptr<InputDevice> device = std::make_unique<ScriptedInputDevice>());

    /// Throws when another device is installed.
    static ScriptedInputDevice& Script();

    // The axes and buttons of the settings. A name that they lack throws.
    static float Axis(std::string_view name);
    /// Without the smoothing of keys.
    static float RawAxis(std::string_view name);
    static bool Held(std::string_view button);
    static bool Pressed(std::string_view button);
    static bool Released(std::string_view button);
    static const ButtonBinding& BindingOf(std::string_view button);

    static bool Held(Key key) { return State().Keys.Held(key); }
    static bool Pressed(Key key) { return State().Keys.Pressed(key); }
    static bool Released(Key key) { return State().Keys.Released(key); }
    /// Whether an Alt key was down at any time in this frame: a key pressed with it is a shortcut of the window or the
    /// desktop (Alt+Enter), not a press of the named buttons. Let go within the frame, it still counts.
    static bool AltHeld() { return AltHeld(State()); }
    /// Whether any key, pad button or named button went down.
    static bool AnyPressed();
    /// The named buttons that went down in this frame, by name.
    static void PressedButtons(std::vector<std::string>& names);

    static bool Held(MouseButton button) { return State().MouseButtons.Held(button); }
    static bool Pressed(MouseButton button) { return State().MouseButtons.Pressed(button); }
    static bool Released(MouseButton button) { return State().MouseButtons.Released(button); }
    static Vec2 MousePosition() { return State().MousePosition; }
    static Vec2 MouseDelta() { return State().MouseDelta; }
    static Vec2 Scroll() { return State().Scroll; }

    /// In the order in which they began. The mouse is one of them while its left button is down.
    static std::span<const Touch> Touches() { return State().Touches.All(); }

    static bool HasPad() { return State().PadCount > 0; }
    static InputKind LastUsed() { return Self().m_lastUsed; }

    static bool HasAccelerometer() { return State().Sensors.HasAccelerometer; }
    static bool HasGyroscope() { return State().Sensors.HasGyroscope; }
    /// In g.
    static Vec3 Acceleration() { return State().Sensors.Acceleration; }
    /// The gyroscope's gravity (in g) and rotation rate (radians per second) are zero while it is switched off.
    static void SetGyroscopeEnabled(bool enabled) { Self().m_gyroscopeEnabled = enabled; }
    static bool IsGyroscopeEnabled() { return Self().m_gyroscopeEnabled; }
    static Vec3 Gravity() { return IsGyroscopeEnabled() ? State().Sensors.Gravity : Vec3(); }
    static Vec3 RotationRate() { return IsGyroscopeEnabled() ? State().Sensors.RotationRate : Vec3(); }
    static DeviceOrientation Orientation() { return State().Orientation; }

    static bool HapticsSupported() { return Self().m_device->CanRumble(); }
    /// One short pulse. Both run from 0 to 1: a low frequency thuds and a high one buzzes.
    static void PlayHaptic(float amplitude, float frequency);

    static SystemLanguage Language() { return Self().m_device->Language(); }

    void OnPhase(FramePhase phase) override;

private:
    struct NamedAxis {
        AxisBinding Binding;
        float Keys = 0.0f; ///< Smoothed.
    };

    struct NamedButton {
        ButtonBinding Binding;
        bool AxisHeld = false;
        bool Held = false, Pressed = false, Released = false;
    };

    static Input& Self() { return Runtime::Use<Input>(); }
    static const InputState& State() { return Self().m_state; }
    static bool AltHeld(const InputState& state);

    void LoadSettingsOnce();
    const NamedAxis& FindAxis(std::string_view name);
    const NamedButton& FindButton(std::string_view name);
    float KeyDirection(const AxisBinding& binding) const;
    float Combine(const AxisBinding& binding, float keys) const;
    void Update(NamedAxis& axis) const;
    void Update(NamedButton& button) const;
    void NoteLastUsed();

    std::unique_ptr<InputDevice> m_device;
    InputState m_state;
    std::map<std::string, NamedAxis, std::less<>> m_axes;
    std::map<std::string, NamedButton, std::less<>> m_buttons;
    InputKind m_lastUsed = InputKind::Keyboard;
    bool m_settingsLoaded = false;
    bool m_gyroscopeEnabled = false;
};

} // namespace Platform
