#include "career/menu/VKZMainGameState.h"

#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::VKZ {

REFLECT(VKZMainGameState, MainGameState) {}

Ref<VKZMainGameState> VKZMainGameState::Current() {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    return scenes ? scenes->CurrentGameState.As<VKZMainGameState>() : nullptr;
}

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
