/*
 * Registers the event's completion value for reflection, under its GameEvent base.
 */
#include "content/labels/ProgressEvent.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(ProgressEvent, GameEvent) {
    FIELD(Completion);
}

} // namespace Orvo::Velmora
