// An area that works as a stick along x. Its centre is wherever the pointer comes down.
#pragma once

#include "platform/ui/controls/Pointer.h"

namespace Platform::UI {

class Stick final : public Component, public PointerHandler, public DragHandler {
public:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { OnChange.Invoke(0.0f); }

    float Reach = 100.0f; ///< Canvas units from the centre to full deflection.
    CallList OnChange;    ///< With a value from -1 (left) to 1.

private:
    float LocalX(const PointerEvent& event) const;

    float m_center = 0.0f;
};

} // namespace Platform::UI
