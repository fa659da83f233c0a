/*
 * Turns SDL's events and device readings into InputState. Poll first applies the waiting events in
 * order, which keeps short taps and their sequence, and then reads the pads and sensors as they
 * are now. Positions are converted on the way from SDL's top left origin to pixels from the bottom
 * left. The device owns the SDL subsystems it started and the pads and sensors it opened, and
 * gives them back when it is destroyed.
 */
#include "platform/input/SdlInputDevice.h"

#include "platform/device/Log.h"
#include "platform/graphics/device/Window.h"

#include <SDL.h>

#include <algorithm>

namespace Platform {
namespace {

constexpr float GravityFilterShare = 0.1f; ///< Of each accelerometer reading that enters the gravity vector.

// Scancodes name places on the keyboard, so the result does not depend on the player's layout. A
// key that is not listed becomes None, which Apply drops.
Key ToKey(SDL_Scancode code) {
    // Relies on Key having the same order as SDL's scancodes within a run: A to Z, then 1 to 9,
    // then 0, and likewise F1 to F12. SDL_SCANCODE_C lies 2 after A and so gives Key::C. Inserting
    // a key into such a run would shift all after it.
    const auto after = [code](Key key, SDL_Scancode first) { return Key(static_cast<int>(key) + (code - first)); };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0)
        return after(Key::A, SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return after(Key::F1, SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
    }
}

// Used for events and for the reading in ReadPads, so both agree on which button is which.
constexpr std::pair<PadButton, SDL_GameControllerButton> PadButtonCodes[] = {
    {PadButton::South, SDL_CONTROLLER_BUTTON_A},
    {PadButton::East, SDL_CONTROLLER_BUTTON_B},
    {PadButton::West, SDL_CONTROLLER_BUTTON_X},
    {PadButton::North, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {PadButton::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {PadButton::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {PadButton::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

// Sign is -1 where SDL counts the other way: its stick axes grow downwards, while here up is
// positive.
struct PadAxisCode {
    PadAxis Axis;
    SDL_GameControllerAxis Code;
    float Sign;
};

constexpr PadAxisCode PadAxisCodes[] = {
    {PadAxis::LeftX, SDL_CONTROLLER_AXIS_LEFTX, 1.0f},
    {PadAxis::LeftY, SDL_CONTROLLER_AXIS_LEFTY, -1.0f},
    {PadAxis::RightX, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f},
    {PadAxis::RightY, SDL_CONTROLLER_AXIS_RIGHTY, -1.0f},
    {PadAxis::LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f},
    {PadAxis::RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f},
};

// Languages without a region, as SDL gives them, so every variety of Portuguese is simply "pt".
constexpr std::pair<std::string_view, SystemLanguage> LanguageCodes[] = {
    {"de", SystemLanguage::German},   {"en", SystemLanguage::English},    {"es", SystemLanguage::Spanish},
    {"fr", SystemLanguage::French},   {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},     {"nl", SystemLanguage::Dutch},
    {"pl", SystemLanguage::Polish},   {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    {"tr", SystemLanguage::Turkish},  {"zh", SystemLanguage::Chinese},
};

// SDL reports how the screen is turned, not how the device lies, so FaceUp and FaceDown do not
// come from here.
DeviceOrientation ToOrientation(int orientation) {
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeLeft;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeRight;
    case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
    default: return DeviceOrientation::Unknown;
    }
}

/// A place given as shares of a window from its top left corner, in pixels from its bottom left one.
Vec2 SharesToPixels(Uint32 windowId, Vec2 shares) {
    Vec2i pixels{0, 0};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        pixels = WindowPixels(window);
    // The height is flipped: a share of 0.25 from the top of a window 1000 pixels high is 750 from
    // the bottom. For a window that no longer exists the size is zero, and so is the place.
    return {shares.x * float(pixels.x), (1.0f - shares.y) * float(pixels.y)};
}

/// The mouse moves in points, which are larger than pixels on a high-density display.
Vec2 PointsToPixels(Uint32 windowId, int x, int y) {
    // Starts at 1 and is kept at 1 or more below, since it is divided by.
    Vec2i points{1, 1};
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        points = glm::max(WindowPoints(window), 1);
    // The half aims at the middle of a point. In a window 800 points and 1600 pixels wide, x = 0
    // becomes pixel 1, the middle of the two pixels that the point covers.
    return SharesToPixels(windowId, (Vec2(x, y) + 0.5f) / Vec2(points));
}

class SdlInputDevice final : public InputDevice {
public:
    SdlInputDevice() {
        // InputState offers the mouse as a touch itself.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Started one by one, so that a machine without sensors, say, still has its pads. Only
        // those that started are noted for the destructor.
        for (const Uint32 subsystem : {SDL_INIT_EVENTS, SDL_INIT_GAMECONTROLLER, SDL_INIT_SENSOR}) {
            if (SDL_InitSubSystem(subsystem) == 0)
                m_subsystems |= subsystem;
            else
                Log::Warning("Some input devices are not available: {0}", SDL_GetError());
        }
        // Sensors are opened once, here. Pads need no such loop: SDL announces those already
        // connected with the same event as those plugged in later.
        for (int index = 0; index < SDL_NumSensors(); ++index) {
            if (SDL_Sensor* sensor = SDL_SensorOpen(index))
                m_sensors.emplace_back(sensor, SDL_SensorClose);
        }
    }

    // Members would be destroyed only after this body, when SDL's subsystems are already shut
    // down, so the handles are closed by hand first.
    ~SdlInputDevice() override {
        m_pads.clear();
        m_sensors.clear();
        SDL_QuitSubSystem(m_subsystems);
    }

    void Poll(InputState& state) override {
        for (SDL_Event event; SDL_PollEvent(&event);)
            Apply(event, state);
        // After the events, so that the reading normally matches the last edge they gave and adds
        // none of its own.
        ReadPads(state);
        ReadSensors(state.Sensors);
    }

    bool CanRumble() const override {
        return std::ranges::any_of(m_pads, [](const Pad& pad) { return SDL_GameControllerHasRumble(pad.get()); });
    }

    void Rumble(float heavy, float light, float seconds) override {
        for (const Pad& pad : m_pads) {
            // SDL takes 16-bit strengths and milliseconds: 0.5 becomes 32767, and 0.08 seconds
            // becomes 80. Strengths must be from 0 to 1 to fit, which Input::PlayHaptic sees to.
            SDL_GameControllerRumble(pad.get(), Uint16(heavy * SDL_MAX_UINT16), Uint16(light * SDL_MAX_UINT16),
                                     Uint32(seconds * 1000.0f));
        }
    }

    SystemLanguage Language() const override {
        const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
        // The player's order of preference decides, not the table's: with Swedish, German and
        // English preferred, the answer is German. The list ends with an entry without a language,
        // and may be null as a whole.
        for (const SDL_Locale* locale = locales.get(); locale && locale->language; ++locale) {
            for (const auto& [code, language] : LanguageCodes) {
                if (code == locale->language)
                    return language;
            }
        }
        return SystemLanguage::Unknown;
    }

private:
    using Pad = std::unique_ptr<SDL_GameController, decltype(&SDL_GameControllerClose)>;
    using Sensor = std::unique_ptr<SDL_Sensor, decltype(&SDL_SensorClose)>;

    void Apply(const SDL_Event& event, InputState& state) {
        switch (event.type) {
        case SDL_QUIT:
            // A closed window, or a signal to end: said, since nothing on the screen asked for it.
            Log::Info("Asked to quit by the system: the window was closed or the program was told to end");
            state.QuitRequested = true;
            break;
        case SDL_APP_LOWMEMORY: state.LowMemory = true; break;
        case SDL_WINDOWEVENT: ApplyWindow(event.window, state); break;
        case SDL_DISPLAYEVENT:
            if (event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
                state.Orientation = ToOrientation(event.display.data1);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the key-down event while a key is held; Set ignores a state that it
            // already has, so repeats make no new press.
            if (const Key key = ToKey(event.key.keysym.scancode); key != Key::None)
                state.Keys.Set(key, event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            // The first report of a pointer that came over the window, as one opening under it, says where it is: it
            // has not moved, and the player has not taken to it.
            const Vec2 position = PointsToPixels(event.motion.windowID, event.motion.x, event.motion.y);
            // exchange returns the old flag and sets it, so only the first motion after the
            // pointer enters goes to PlaceMouse.
            std::exchange(m_mousePlaced, true) ? state.MoveMouse(position) : state.PlaceMouse(position);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: ApplyMouseButton(event.button, state); break;
        // Added up, as several wheel events may come in one frame.
        case SDL_MOUSEWHEEL: state.Scroll += Vec2(event.wheel.preciseX, event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: ApplyFinger(event.tfinger, state.Touches); break;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event "which" is a device index, as SDL_GameControllerOpen wants it; in the
            // removal event it is an instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                m_pads.emplace_back(pad, SDL_GameControllerClose);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Each handle is asked whether its pad is still there, so no ids need to be kept.
            // Erasing it closes it.
            std::erase_if(m_pads, [](const Pad& pad) { return !SDL_GameControllerGetAttached(pad.get()); });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // ReadPads alone would miss a tap that is over before the frame is, and two taps within one frame.
            for (const auto& [button, code] : PadButtonCodes) {
                if (code == event.cbutton.button)
                    state.PadButtons.Set(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            break;
        default: break;
        }
    }

    void ApplyWindow(const SDL_WindowEvent& event, InputState& state) {
        if (event.event == SDL_WINDOWEVENT_ENTER) {
            // The pointer may come back at another place, and the jump there must not count as a
            // movement.
            m_mousePlaced = false;
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            state.HasFocus = true;
        } else if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            state.HasFocus = false;
            state.Touches.CancelAll();
            // Later events of these fingers then find no entry and are ignored, so a cancelled
            // touch does not go on until the finger comes down anew.
            m_fingers.clear();
        }
    }

    static void ApplyMouseButton(const SDL_MouseButtonEvent& event, InputState& state) {
        // Before the button, so that the touch made by a left click begins where the click was.
        state.MoveMouse(PointsToPixels(event.windowID, event.x, event.y));
        const bool down = event.state == SDL_PRESSED;
        if (event.button == SDL_BUTTON_LEFT)
            state.SetMouseButton(MouseButton::Left, down);
        else if (event.button == SDL_BUTTON_RIGHT)
            state.SetMouseButton(MouseButton::Right, down);
        else if (event.button == SDL_BUTTON_MIDDLE)
            state.SetMouseButton(MouseButton::Middle, down);
    }

    void ApplyFinger(const SDL_TouchFingerEvent& event, TouchList& touches) {
        // A track pad reports fingers too, but they are not on the screen.
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT)
            return;
        const Vec2 position = SharesToPixels(event.windowID, {event.x, event.y});
        if (event.type == SDL_FINGERDOWN) {
            // Runs from 1 to 999, then 0, then 1 again, and so never meets MouseFingerId, which is
            // 1000. A finger that comes down again gets a new number, and its touch is not taken
            // for the old one, which may still be in the list.
            m_nextFingerId = (m_nextFingerId + 1) % InputState::MouseFingerId;
            m_fingers[event.fingerId] = m_nextFingerId;
            touches.Begin(m_nextFingerId, position);
        } else if (const auto finger = m_fingers.find(event.fingerId); finger != m_fingers.end()) {
            // The last position has to be applied before End, since TouchList no longer moves a
            // touch that is over.
            touches.Move(finger->second, position);
            if (event.type == SDL_FINGERUP) {
                touches.End(finger->second);
                m_fingers.erase(finger);
            }
        }
    }

    /// Read afresh every frame, so that a pad that is pulled out leaves nothing held.
    void ReadPads(InputState& state) const {
        state.PadCount = int(m_pads.size());
        for (const auto& [button, code] : PadButtonCodes) {
            const auto holds = [code](const Pad& pad) { return SDL_GameControllerGetButton(pad.get(), code) != 0; };
            state.PadButtons.Set(button, std::ranges::any_of(m_pads, holds));
        }
        // Cleared first, because the loop keeps the value furthest from rest among the pads: 0.2
        // on one and -0.6 on another give -0.6. An unplugged pad leaves zeros.
        state.PadAxes = {};
        for (const Pad& pad : m_pads) {
            for (const auto& [axis, code, sign] : PadAxisCodes) {
                // The raw value goes down to -32768 but is divided by 32767, so a full push can
                // pass -1 slightly; hence the clamp. The float sign also keeps this from being an
                // integer division.
                const float value = sign * SDL_GameControllerGetAxis(pad.get(), code) / SDL_JOYSTICK_AXIS_MAX;
                if (std::abs(value) > std::abs(state.Axis(axis)))
                    state.Axis(axis) = std::clamp(value, -1.0f, 1.0f);
            }
        }
    }

    void ReadSensors(MotionSensors& motion) const {
        for (const Sensor& sensor : m_sensors) {
            // Zeros stand in if the sensor gives no data.
            float values[3] = {};
            SDL_SensorGetData(sensor.get(), values, 3);
            const Vec3 reading(values[0], values[1], values[2]);
            if (SDL_SensorGetType(sensor.get()) == SDL_SENSOR_ACCEL) {
                motion.HasAccelerometer = true;
                // At rest an accelerometer reads upwards, against gravity, so the reading is
                // turned round. Lying on its back, a device reads about 9.8 on z, which becomes -1
                // g.
                motion.Acceleration = -reading / SDL_STANDARD_GRAVITY;
                // Moves a tenth of the way at each Poll, so shaking averages out while a lasting
                // tilt comes through. After ten readings about 65 percent of a change has arrived;
                // the pace follows the frame rate.
                motion.Gravity += (motion.Acceleration - motion.Gravity) * GravityFilterShare;
            } else if (SDL_SensorGetType(sensor.get()) == SDL_SENSOR_GYRO) {
                motion.HasGyroscope = true;
                motion.RotationRate = reading;
            }
        }
    }

    Uint32 m_subsystems = 0;
    std::vector<Pad> m_pads;
    std::vector<Sensor> m_sensors;
    // From SDL's finger ids to the small ones that TouchList sees, for fingers now on the screen.
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFingerId = 0;
    bool m_mousePlaced = false; ///< Whether the pointer has been reported since it came over the window.
};

} // namespace

// Callers get only the interface; the class stays private to these functions. Subsystems and
// sensors are opened during this call.
std::unique_ptr<InputDevice> MakeSdlInputDevice() {
    return std::make_unique<SdlInputDevice>();
}

} // namespace Platform
