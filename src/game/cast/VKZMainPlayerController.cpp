/*
 * Keeps the menu's player to one concurrent state machine by removing the open one before another
 * is recorded.
 */
#include "game/cast/VKZMainPlayerController.h"

#include "core/fsm/FsmController.h"

namespace Orvo::VKZ {

REFLECT(VKZMainPlayerController, MainPlayerController) {}

void VKZMainPlayerController::FsmAdded(Ref<FsmController> newFsm) {
    // A reference, so the assignment below changes the player state itself.
    Ref<FsmController>& open = GetPlayerState()->CurrentConcurrentFSM;
    if (open)
        RemoveFsm(open);
    open = newFsm;
    MainPlayerController::FsmAdded(newFsm);
}

} // namespace Orvo::VKZ
