// A control that steps through choices that someone else keeps: left and right while it has the focus, a confirm or a
// click steps on. Its arrows are buttons of their own, for the pointer.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform::UI {

class Stepper final : public Selectable {
public:
    void Activate() override { OnNext.Invoke(); }
    bool OnMove(Direction direction) override;

    CallList OnPrevious;
    CallList OnNext;
};

} // namespace Platform::UI
