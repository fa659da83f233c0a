// The actions that note which of the menu's flows the player is in, and return him to it after a race.
#include "career/menu/VKZMainPlayerState.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

// Leaves Value in the local human's player state, where MainMenuAutoFlowFSMAction looks it up. The
// default, None, clears an earlier note.
class SetVKZPlayerStateFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman())
            state->MainMenuCurrentState = Value;
        // Finishes even when there was no player state to write to, so the graph is not held up.
        Finish();
    }

    VKZMainPlayerState::MainMenuState Value = VKZMainPlayerState::MainMenuState::None;
};

REFLECT(SetVKZPlayerStateFSMAction, FsmAction) {
    FIELD(Value);
}

// Turns the noted flow into an event. It only reads the note, so the same flow is chosen again
// until another value is set.
class MainMenuAutoFlowFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        using enum VKZMainPlayerState::MainMenuState;
        const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
        // A missing player state is treated as None and takes the default branch, which finishes
        // without an event.
        switch (state ? state->MainMenuCurrentState : None) {
        case Championship: return Send(GoToChampionshipEvent);
        case QuickRace: return Send(GoToQuickRaceEvent);
        case TimeAttack: return Send(GoToTimeAttackEvent);
        default: return Finish();
        }
    }

    FsmEvent GoToChampionshipEvent;
    FsmEvent GoToQuickRaceEvent;
    FsmEvent GoToTimeAttackEvent;
};

REFLECT(MainMenuAutoFlowFSMAction, FsmAction) {
    FIELD(GoToChampionshipEvent);
    FIELD(GoToQuickRaceEvent);
    FIELD(GoToTimeAttackEvent);
}

} // namespace Orvo::VKZ
