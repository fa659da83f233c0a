/*
 * Chooses one of three events from the menu flow that is stored in the local human's race player
 * state.
 */
#include "career/session/RaceFinishActions.h"

#include "race/session/cast/RacePlayerController.h"
#include "race/session/cast/VKZRacePlayerState.h"

namespace Orvo::VKZ {

REFLECT(RaceMenuFlowFsmAction, FsmAction) {
    FIELD(ChampionshipEvent);
    FIELD(TimeAttackEvent);
    FIELD(OtherEvent);
}

void RaceMenuFlowFsmAction::OnEnter() {
    using enum MenuFlow;
    const Ref<RacePlayerController> human = RacePlayerController::LocalHuman();
    const Ref<VKZRacePlayerState> player = human ? human->PlayerState.As<VKZRacePlayerState>() : nullptr;
    // Without a local human or a race player state the flow counts as None, which falls to the
    // default and sends OtherEvent.
    switch (player ? player->MainMenuCurrentState : None) {
    case Championship: return Send(ChampionshipEvent);
    case TimeAttack: return Send(TimeAttackEvent);
    default: return Send(OtherEvent);
    }
}

} // namespace Orvo::VKZ
