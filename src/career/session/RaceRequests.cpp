// How the local player's graph sends requests to the game mode. Each carries the id of the logged-in profile.
#include "core/fsm/StateController.h"
#include "core/gamemode/MainCast.h"
#include "core/travel/SceneSystem.h"
#include "online/system/Aspect.h"
#include "online/system/PlayerProfile.h"
#include "platform/fsm/FsmAction.h"
#include "platform/fsm/InstantActions.h"
#include "race/session/cast/RacePlayerController.h"

#include <functional>

namespace Orvo::Velmora {
namespace {

/// Empty while the game is offline, or nobody is logged in.
std::string PlayerId() {
    const Ref<OnlineSystem> online = OnlineSystem::Instance();
    const Ref<ILoginAspect> login = online ? online->FindAspect<ILoginAspect>() : nullptr;
    const auto profile = login ? login->GetLoggedInProfile() : nullptr;
    return profile ? profile->Id : std::string();
}

} // namespace

/// Sends one of the race player's requests, and finishes.
template<void (RacePlayerController::*Request)(const std::string& playerId)>
class RaceRequestFSMAction : public InstantAction {
protected:
    void Run() override { std::invoke(Request, *RacePlayerController::LocalHuman(), PlayerId()); }
};

class RequestFinishRaceFSMAction final : public RaceRequestFSMAction<&RacePlayerController::RequestFinishRace> {};
REFLECT(RequestFinishRaceFSMAction, InstantAction) {}

class RequestQuitRaceFSMAction final : public RaceRequestFSMAction<&RacePlayerController::RequestQuitRace> {};
REFLECT(RequestQuitRaceFSMAction, InstantAction) {}

class RequestRestartRaceFSMAction final : public RaceRequestFSMAction<&RacePlayerController::RequestRestartRace> {};
REFLECT(RequestRestartRaceFSMAction, InstantAction) {}

/// Never finishes: the state lasts until the scene is left.
class RequestAcceptResultsFSMAction final : public FsmAction {
public:
    void OnEnter() override { RacePlayerController::LocalHuman()->RequestAcceptRaceResults(PlayerId()); }
};

REFLECT(RequestAcceptResultsFSMAction, FsmAction) {}

/// Asks to go to the race, from the menu or from another race.
class GoToRaceStateController final : public StateController {
public:
    void Init(Ref<FsmController> controller) override {
        StateController::Init(controller);
        const Ref<PlayerController> player = SceneSystem::Instance()->GetLocalHumanPlayerController(0);
        if (const auto inMenu = player.As<MainPlayerController>())
            inMenu->RequestGoToRace(PlayerId());
        else if (const auto inRace = player.As<RacePlayerController>())
            inRace->RequestGoToRace(PlayerId());
    }
};

REFLECT(GoToRaceStateController, StateController) {}

} // namespace Orvo::Velmora
