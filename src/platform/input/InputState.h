// Everything the input device knows in one frame. The device writes it, the Input service reads it.
// Positions are in the window's pixels, from its bottom left corner.
#pragma once

#include "platform/input/Controls.h"
#include "platform/math/Math.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

namespace Platform {

/// Keys that are held for the key that comes with them, as Alt for Alt+Enter.
constexpr bool IsModifier(Key key) {
    return key >= Key::LeftShift && key <= Key::RightAlt;
}
constexpr bool IsModifier(MouseButton) {
    return false;
}
constexpr bool IsModifier(PadButton) {
    return false;
}

/// Buttons with their edges. A press and release between two frames shows as both, so that a tap is never lost.
/// Presses keep their order, a frame each: one that comes in a frame that has had a press already waits for the
/// next frame, and every edge after it waits with it, since a menu acts on one press a frame (a Down and an Enter
/// that came together would be an Enter on the entry above). A modifier neither waits nor makes wait, so that a quick
/// Alt+Enter is still one chord.
template<class Button>
class ButtonStates {
public:
    bool Held(Button button) const { return m_held[Index(button)]; }
    bool Pressed(Button button) const { return m_pressed[Index(button)]; }
    bool Released(Button button) const { return m_released[Index(button)]; }
    bool AnyPressed() const { return m_pressed.any(); }

    void Set(Button button, bool down) {
        const size_t index = Index(button);
        // A device may tell the state it reads now as well as the events that led to it.
        const auto last = std::ranges::find(m_edges.rbegin(), m_edges.rend(), button, &Edge::Of);
        if (down == (last == m_edges.rend() ? m_held[index] : last->Down))
            return;
        if (!m_edges.empty() || (down && (m_pressed[index] || (m_hasPress && !IsModifier(button))))) {
            m_edges.push_back({button, down});
            return;
        }
        m_held[index] = down;
        (down ? m_pressed : m_released)[index] = true;
        m_hasPress = m_hasPress || (down && !IsModifier(button));
    }

    void BeginFrame() {
        m_pressed.reset();
        m_released.reset();
        m_hasPress = false;
        if (m_edges.empty())
            return;
        m_replaying.swap(m_edges);
        for (const Edge& edge : m_replaying)
            Set(edge.Of, edge.Down);
        m_replaying.clear();
    }

private:
    struct Edge {
        Button Of;
        bool Down = false;
    };

    static size_t Index(Button button) { return static_cast<size_t>(button); }

    std::bitset<static_cast<size_t>(Button::Count)> m_held, m_pressed, m_released;
    bool m_hasPress = false;                ///< Of a button that is no modifier, in this frame.
    std::vector<Edge> m_edges, m_replaying; ///< Waiting, in the order they came; both keep their memory.
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = -1; ///< 0 or more, and the same from Began to Ended.
    TouchPhase Phase = TouchPhase::Canceled;
    Vec2 Position;
    Vec2 Delta; ///< Since the last frame.

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

/// The touches in the order in which they began. Each is seen as Began for a frame and as over for a later one.
class TouchList {
public:
    const std::vector<Touch>& All() const { return m_touches; }

    void Begin(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    void End(int fingerId);
    void CancelAll();
    void BeginFrame();

private:
    Touch* FindLive(int fingerId);

    std::vector<Touch> m_touches;
    std::vector<int> m_endNextFrame; ///< Fingers lifted in the frame in which they came down.
};

/// Device axes: x to the right of the screen, y to its top.
struct MotionSensors {
    bool HasAccelerometer = false;
    bool HasGyroscope = false;
    Vec3 Acceleration; ///< In g; points to the ground when the device rests.
    Vec3 Gravity;      ///< In g: the acceleration without the shaking.
    Vec3 RotationRate; ///< Radians per second.
};

struct InputState {
    /// The touch that the left mouse button makes.
    static constexpr int MouseFingerId = 1000;

    /// Forgets what lasts one frame only: edges, movements and finished touches.
    void BeginFrame();
    void MoveMouse(Vec2 position);
    /// Where the pointer is, without a movement: as it is first known, when it comes over the window.
    void PlaceMouse(Vec2 position);
    void SetMouseButton(MouseButton button, bool down);

    float& Axis(PadAxis axis) { return PadAxes[static_cast<size_t>(axis)]; }
    float Axis(PadAxis axis) const { return PadAxes[static_cast<size_t>(axis)]; }

    ButtonStates<Key> Keys;

    ButtonStates<MouseButton> MouseButtons;
    Vec2 MousePosition;
    Vec2 MouseDelta;
    Vec2 Scroll; ///< Notches; y is positive away from the player.
    TouchList Touches;

    /// All connected pads act as one.
    int PadCount = 0;
    ButtonStates<PadButton> PadButtons;
    std::array<float, static_cast<size_t>(PadAxis::Count)> PadAxes{}; ///< Before any dead zone.

    MotionSensors Sensors;
    DeviceOrientation Orientation = DeviceOrientation::Unknown;

    bool QuitRequested = false;
    bool LowMemory = false; ///< The system warned, in this frame, that memory runs low.
    bool HasFocus = true;
};

} // namespace Platform
