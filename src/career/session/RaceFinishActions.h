// The graph action with which a race's finish learns what the race counted for: the menu's flow that the player came
// from travels with his player state, so a championship race scores its standings and a time attack its best lap.
#pragma once

#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

/// Sends ChampionshipEvent, TimeAttackEvent or OtherEvent, and leaves the state to it.
class RaceMenuFlowFsmAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmEvent ChampionshipEvent;
    FsmEvent TimeAttackEvent;
    FsmEvent OtherEvent; ///< A quick race, or a race that no menu flow started.
};

} // namespace Orvo::VKZ
