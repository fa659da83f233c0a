/*
 * Copies a player state by running the base's copy and then taking over the menu flow.
 */
#include "race/session/cast/VKZRacePlayerState.h"

namespace Orvo::VKZ {

REFLECT(VKZRacePlayerState, RacePlayerState) {}

void VKZRacePlayerState::CopyFrom(const PlayerState& other) {
    RacePlayerState::CopyFrom(other);
    TakeMenuFlowOf(other);
}

} // namespace Orvo::VKZ
