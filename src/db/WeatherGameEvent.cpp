/*
 * Registers the weather event for reflection, without listing its Weather field.
 */
#include "db/WeatherGameEvent.h"

namespace Orvo::Velmora {

REFLECT(WeatherGameEvent, GameEvent) {}

} // namespace Orvo::Velmora
