/*
 * Keeps the state that a device writes during a poll and turns the left mouse button into a touch.
 * BeginFrame drops what lasted one frame and moves touches on to their next phase, so it has to
 * run before new input is applied. Held buttons, positions and pad axes stay.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace Platform {

void TouchList::Begin(int fingerId, Vec2 position) {
    // A finger that comes straight back goes on with its touch, so that an id is never in the list twice.
    std::erase(m_endNextFrame, fingerId);
    const auto touch = std::ranges::find(m_touches, fingerId, &Touch::FingerId);
    if (touch == m_touches.end()) {
        m_touches.push_back({fingerId, TouchPhase::Began, position, {}});
        return;
    }
    if (touch->IsOver())
        touch->Phase = TouchPhase::Moved;
    Move(fingerId, position);
}

void TouchList::Move(int fingerId, Vec2 position) {
    if (Touch* touch = FindLive(fingerId)) {
        // Adds up, since several moves may come in one frame.
        touch->Delta += position - touch->Position;
        touch->Position = position;
        // A touch that has just begun stays Began, so that its first frame is not hidden by a
        // move.
        if (touch->Phase == TouchPhase::Stationary)
            touch->Phase = TouchPhase::Moved;
    }
}

void TouchList::End(int fingerId) {
    Touch* touch = FindLive(fingerId);
    if (touch && touch->Phase == TouchPhase::Began)
        m_endNextFrame.push_back(fingerId);
    else if (touch)
        touch->Phase = TouchPhase::Ended;
}

void TouchList::CancelAll() {
    for (Touch& touch : m_touches)
        touch.Phase = TouchPhase::Canceled;
}

void TouchList::BeginFrame() {
    // Finished touches go first, then the lifted ones become Ended. A quick tap is thus Began,
    // Ended and gone in three successive frames.
    std::erase_if(m_touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : m_touches) {
        const bool lifted = std::ranges::count(m_endNextFrame, touch.FingerId) > 0;
        touch.Phase = lifted ? TouchPhase::Ended : TouchPhase::Stationary;
        touch.Delta = {};
    }
    m_endNextFrame.clear();
}

Touch* TouchList::FindLive(int fingerId) {
    const auto touch = std::ranges::find(m_touches, fingerId, &Touch::FingerId);
    return touch == m_touches.end() || touch->IsOver() ? nullptr : &*touch;
}

void InputState::BeginFrame() {
    LowMemory = false;
    Keys.BeginFrame();
    MouseButtons.BeginFrame();
    PadButtons.BeginFrame();
    Touches.BeginFrame();
    MouseDelta = {};
    Scroll = {};
}

void InputState::MoveMouse(Vec2 position) {
    // Needs the old position, which PlaceMouse overwrites.
    MouseDelta += position - MousePosition;
    PlaceMouse(position);
}

void InputState::PlaceMouse(Vec2 position) {
    MousePosition = position;
    Touches.Move(MouseFingerId, position);
}

void InputState::SetMouseButton(MouseButton button, bool down) {
    MouseButtons.Set(button, down);
    if (button != MouseButton::Left)
        return;
    if (down)
        Touches.Begin(MouseFingerId, MousePosition);
    else
        Touches.End(MouseFingerId);
}

} // namespace Platform
