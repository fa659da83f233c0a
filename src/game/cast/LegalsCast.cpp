/*
 * Hands the player's request for the main menu to the current game mode, which raises the event;
 * other game modes ignore it.
 */
#include "game/cast/LegalsCast.h"

#include "core/travel/SceneSystem.h"

namespace Orvo::Velmora {

REFLECT(LegalsGameMode, GameMode) {
    FIELD(RequestGoToMainMenuEvent);
}

REFLECT(LegalsPlayerController, PlayerController) {
    METHOD(RequestGoToMainMenu);
}

void LegalsPlayerController::RequestGoToMainMenu() {
    if (const Ref<LegalsGameMode> mode = SceneSystem::Instance()->CurrentGameMode.As<LegalsGameMode>())
        mode->RaiseGoToMainMenu();
}

} // namespace Orvo::Velmora
