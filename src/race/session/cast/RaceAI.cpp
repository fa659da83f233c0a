/*
 * Registers the race's view of the AI system for reflection, without fields.
 */
#include "race/session/cast/RaceAI.h"

namespace Orvo::Velmora {

REFLECT(RaceAI, BaseSystem<RaceAI>) {}

} // namespace Orvo::Velmora
