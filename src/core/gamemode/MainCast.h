// The cast of the main menu, as the framework has it.
#pragma once

#include "core/gamemode/GameMode.h"
#include "core/gamemode/GameState.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/gamemode/RaceEventCarrier.h"

namespace Orvo::Velmora {

class MainGameMode : public GameMode {
public:
    virtual void RaiseGoToRace(const std::string& playerId);

    Asset<RequestEvent> RequestGoToRaceEvent;
};

/// Its race event is being set up, or has just been run.
class MainGameState : public GameState, public RaceEventCarrier {
public:
    /// Also takes the race event, from a race or from another menu.
    void CopyFrom(const GameState& other) override;
};

struct EventFSMBinding {
    Asset<Velmora::UIEvent> UIEvent;
    AssetReference FsmPrefab;
};

class MainPlayerController : public PlayerController {
public:
    void RequestGoToRace(const std::string& playerId);

    /// UI events that open a concurrent state machine, whether they are approved or not.
    std::vector<EventFSMBinding> EventFSMBindingsList;

protected:
    Step<> InitFSM() override;
    void UninitFSM() override;
    virtual void OnConcurrentFSMRequested(GameEvent& e);
};

class MainPlayerState : public PlayerState {};

} // namespace Orvo::Velmora
