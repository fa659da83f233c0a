/*
 * Registers the three call lists by name, so that scene data can fill them.
 */
#include "race/track/authoring/ColliderTriggerEvents.h"

namespace Orvo::Velmora {

REFLECT(ColliderTriggerEvents, Component) {
    FIELD(OnTriggerEnterEvents);
    FIELD(OnTriggerStayEvents);
    FIELD(OnTriggerExitEvents);
}

} // namespace Orvo::Velmora
