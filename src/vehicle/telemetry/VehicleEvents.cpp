/*
 * Registers both vehicle events for reflection under GameEvent, without listing fields.
 */
#include "vehicle/telemetry/VehicleEvents.h"

namespace Orvo::Velmora {

REFLECT(VehicleDistanceRunEvent, GameEvent) {}
REFLECT(VehicleSpeedEvent, GameEvent) {}

} // namespace Orvo::Velmora
