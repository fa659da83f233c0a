// How components hear of the mouse and of fingers. The event system finds the topmost graphic under the pointer, and
// tells the handlers on the nearest object, from that graphic's upwards, that has any.
#pragma once

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"

namespace Platform::UI {

/// In the window's pixels, from its bottom left corner.
struct PointerEvent {
    int FingerId = -1;
    Vec2 Position;
    Vec2 Delta; ///< Since the last frame.
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every press, wherever the pointer is by then.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the pointer is still over the object and did not drag anything.
    virtual void OnPointerClick(const PointerEvent&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;

    /// Every frame from when the pointer has moved a little until it is lifted.
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnDragEnd(const PointerEvent&) {}
};

/// Passes presses on to calls wired in data, with the PointerEvent.
class PointerTrigger final : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& event) override { OnDown.Invoke(event); }
    void OnPointerUp(const PointerEvent& event) override { OnUp.Invoke(event); }
    void OnPointerClick(const PointerEvent& event) override { OnClick.Invoke(event); }

    CallList OnDown, OnUp, OnClick;
};

} // namespace Platform::UI
