/*
 * Registers the race player state with reflection, listing no fields.
 */
#include "race/session/cast/RacePlayerState.h"

namespace Orvo::Velmora {

REFLECT(RacePlayerState, PlayerState) {}

} // namespace Orvo::Velmora
