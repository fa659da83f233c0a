/*
 * Finds the menu's game state through the scene system and resets its choices for the next race. A
 * graph action exposes that reset, and also finishes normally where no menu state exists.
 */
#include "career/menu/VKZMainGameState.h"

#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

REFLECT(VKZMainGameState, MainGameState) {}

Ref<VKZMainGameState> VKZMainGameState::Current() {
    return SceneSystem::CurrentGameStateAs<VKZMainGameState>();
}

// The `RaceEvent` that the menu's actions build is left alone, so `ChooseNextRaceFsmAction` can
// still read the last race from it.
void VKZMainGameState::Clean() {
    Configurator = {};
    RaceConfParameters = nullptr;
    CurrentDriver = nullptr;
    CurrentRoster = nullptr;
    CurrentTrack = nullptr;
    CurrentChampionshipWeekends = nullptr;
}

class CleanVKZGameStateFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<VKZMainGameState> menu = VKZMainGameState::Current())
            menu->Clean();
        Finish();
    }
};

REFLECT(CleanVKZGameStateFSMAction, FsmAction) {}

} // namespace Orvo::VKZ
