// A control that does something when it is clicked, confirmed or reached by a shortcut.
// One without a graphic is a shortcut and nothing else.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform::UI {

class Button : public Selectable {
public:
    void Activate() override;

    CallList OnClick;
    CallList OnDown, OnUp; ///< For what lasts as long as the button is held.
    Signal<> Clicked;

protected:
    void OnHeldChanged(bool held) override { (held ? OnDown : OnUp).Invoke(); }
};

} // namespace Platform::UI
