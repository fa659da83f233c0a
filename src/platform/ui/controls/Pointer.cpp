/*
 * Lists the fields of the pointer event and its trigger component for reflection.
 */
#include "platform/ui/controls/Pointer.h"

namespace Platform::UI {

REFLECT(PointerEvent) {
    FIELD(FingerId);
    FIELD(Position);
    FIELD(Delta);
}

REFLECT(PointerTrigger, Component) {
    FIELD(OnDown);
    FIELD(OnUp);
    FIELD(OnClick);
}

} // namespace Platform::UI
