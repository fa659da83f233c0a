/*
 * Registers the common base of the race components with reflection, without fields.
 */
#include "race/session/components/BaseRaceGameComponent.h"

namespace Orvo::Velmora {

REFLECT(BaseRaceGameComponent, Component) {}

} // namespace Orvo::Velmora
