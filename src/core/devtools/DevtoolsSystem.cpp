/*
 * Registers the system's fields by name, so that data can fill in the views, prefabs and event.
 */
#include "core/devtools/DevtoolsSystem.h"

#include "platform/scene/Template.h"

namespace Orvo::Velmora {

REFLECT(DevtoolsSystem, BaseSystem<DevtoolsSystem>) {
    FIELD(ViewsRoot);
    FIELD(DebugViewPrefab);
    FIELD(RaceDebugViewPrefab);
    FIELD(RaceGSChangedEvent);
    FIELD(CheatsRoot);
    FIELD(CheatsViewPrefab);
}

} // namespace Orvo::Velmora
