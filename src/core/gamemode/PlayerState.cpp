/*
 * Builds a player's id from its kind and index: index 2 gives "AI_2" or "PLAYER_2".
 */
#include "core/gamemode/PlayerState.h"

namespace Orvo::Velmora {

REFLECT(PlayerState, Component) {}

ObjectId PlayerState::MakePlayerGUID(int playerIndex, bool isAI) {
    return ObjectId(isAI ? fmt::format("AI_{0}", playerIndex) : fmt::format("PLAYER_{0}", playerIndex));
}

} // namespace Orvo::Velmora
