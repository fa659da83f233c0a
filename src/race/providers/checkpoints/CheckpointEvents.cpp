/*
 * Makes the checkpoint events known to reflection; the empty bodies list none of their payload
 * fields.
 */
#include "race/providers/checkpoints/CheckpointEvents.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

REFLECT(CheckpointTouchedEvent, GameEvent) {}
REFLECT(CheckpointReachedEvent, GameEvent) {}
REFLECT(FinishLineReachedEvent, GameEvent) {}
REFLECT(CheckpointCoordinatorStartedEvent, GameEvent) {}

} // namespace Orvo::Velmora
