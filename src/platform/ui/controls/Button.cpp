/*
 * Runs the call list that data can fill, then raises the signal.
 */
#include "platform/ui/controls/Button.h"

namespace Platform::UI {

REFLECT(Button, Selectable) {
    FIELD(OnClick);
    FIELD(OnDown);
    FIELD(OnUp);
}

void Button::Activate() {
    OnClick.Invoke();
    Clicked.Raise();
}

} // namespace Platform::UI
