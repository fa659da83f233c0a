// The cast of the legal screens that come before the menu.
#pragma once

#include "core/gamemode/GameMode.h"
#include "core/gamemode/PlayerController.h"

namespace Orvo::Velmora {

class LegalsGameMode : public GameMode {
public:
    virtual void RaiseGoToMainMenu() { GameEvent::RaiseIfSet(RequestGoToMainMenuEvent); }

    Asset<RequestEvent> RequestGoToMainMenuEvent;
};

class LegalsPlayerController : public PlayerController {
public:
    void RequestGoToMainMenu();
};

} // namespace Orvo::Velmora
