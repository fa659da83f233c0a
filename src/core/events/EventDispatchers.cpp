/*
 * Registers each dispatcher's Raise by name, so that data can call it.
 */
#include "core/events/EventDispatchers.h"

namespace Orvo::Velmora {

REFLECT(UIEventDispatcher, Component) {
    METHOD(Raise);
}

REFLECT(SoundEventDispatcher, Component) {
    METHOD(Raise);
}

} // namespace Orvo::Velmora
