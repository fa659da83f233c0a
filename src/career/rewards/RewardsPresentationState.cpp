/*
 * Returns a reference to the game state's own pointer, filled on demand, so that callers share one
 * presentation until that pointer is replaced.
 */
#include "career/rewards/RewardsPresentationState.h"

#include "core/gamemode/GameState.h"

namespace Orvo::VKZ {

const std::shared_ptr<RewardsPresentationState>& PresentationOf(Velmora::GameState& state) {
    if (!state.RewardsPresentationState)
        state.RewardsPresentationState = std::make_shared<RewardsPresentationState>();
    return state.RewardsPresentationState;
}

} // namespace Orvo::VKZ
