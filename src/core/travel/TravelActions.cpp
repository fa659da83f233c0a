// The actions with which a graph starts a travel and waits for its stages.
#include "core/travel/SceneData.h"
#include "core/travel/SceneSystem.h"
#include "core/travel/TravelSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

/// A travel that is refused goes unnoticed.
class TravelFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<SceneSystem> scenes = SceneSystem::Instance())
            scenes->SceneConfiguration = SceneData ? MakeCast() : nullptr;
        TravelSystem::Instance()->DoTravel(Scene, {}, showLoadingAnim);
        Finish();
    }

    std::string Scene;
    Asset<Velmora::SceneData> SceneData; ///< Only its templates are used. None gives a scene without a cast.
    uint32_t NumAI = 0;
    uint32_t NumHumans = 1;
    LoadingScreenMode showLoadingAnim = LoadingScreenMode::ShowAndHide;
    bool unloadPrevious = true; ///< Has no effect: the previous scene is always unloaded.

private:
    Asset<Velmora::SceneData> MakeCast() const {
        const Asset<Velmora::SceneData> cast = Clone(SceneData);
        cast->NumAI = NumAI;
        cast->NumHuman = NumHumans;
        cast->Parameters = {};
        return cast;
    }
};

REFLECT(TravelFsmAction, FsmAction) {
    FIELD(Scene);
    FIELD(SceneData);
    FIELD(NumAI);
    FIELD(NumHumans);
    FIELD(showLoadingAnim);
    FIELD(unloadPrevious);
}

/// Finishes at one of the travel's moments, or at once when that has passed.
template<auto Subscribe, auto Unsubscribe>
class WaitForTravelMoment : public FsmAction {
public:
    REFLECT_INSIDE(WaitForTravelMoment, FsmAction) {}

    void OnEnter() override { (*TravelSystem::Instance().*Subscribe)({this, &WaitForTravelMoment::OnMoment}); }

private:
    Step<> OnMoment() {
        (*TravelSystem::Instance().*Unsubscribe)({this, &WaitForTravelMoment::OnMoment});
        Finish();
        co_await NextFrame();
    }
};

using WaitForTravelEnd =
    WaitForTravelMoment<&TravelSystem::SubscribeToTravelComplete, &TravelSystem::UnsubscribeFromTravelComplete>;
class WaitForTravelCompleteFSMAction final : public WaitForTravelEnd {};
REFLECT(WaitForTravelCompleteFSMAction, WaitForTravelEnd) {}

using WaitForScreenEnd = WaitForTravelMoment<&TravelSystem::SubscribeToLoadingSceneUnloaded,
                                             &TravelSystem::UnsubscribeToLoadingSceneUnloaded>;
class WaitForUnloadLoadingSceneFsmAction final : public WaitForScreenEnd {};
REFLECT(WaitForUnloadLoadingSceneFsmAction, WaitForScreenEnd) {}

/// Takes down the loading screen that a travel in Show mode left up.
class HideLoadingScreenFsmAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Hide()); }

private:
    Step<> Hide() {
        co_await TravelSystem::Instance()->HideLoadingScreen();
        Finish();
    }
};

REFLECT(HideLoadingScreenFsmAction, FsmAction) {}

} // namespace Orvo::Velmora
