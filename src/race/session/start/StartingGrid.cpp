/*
 * Lists the grid's three stored members for the reflection system.
 */
#include "race/session/start/StartingGrid.h"

namespace Orvo::Velmora {

REFLECT(StartingGrid, Component) {
    FIELD(StartingGridId);
    FIELD(Points);
    FIELD(ForceLocalPlayerFirst);
}

} // namespace Orvo::Velmora
