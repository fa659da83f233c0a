// The actions of a rider's state graph: each state switches behaviours and decisions of the rider's mind, waits for a
// game event, or swaps the steering curve while it lasts. The mind is found on the object in VehicleControllerGO.
// With SkipIfHuman an action leaves the human player's bike alone, whose mind only assists.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/ObjectId.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class AIMind;

/// The mind on the object in the variable; logs an error and gives none for no object.
Ref<AIMind> FindMindForAction(const FsmObject& vehicleControllerGO);

/// Enables or disables a behaviour on entering, and may disable it on leaving. It never finishes by itself.
class AiBehaviourActivator final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmObject VehicleControllerGO;
    FsmText BehaviourName;
    FsmBool ShouldEnableBehaviour;
    FsmBool DisableOnExit;
    FsmBool SkipIfHuman;

private:
    bool Skips() const;

    ObjectId mBehaviourId = ObjectId::Invalid;
    Ref<AIMind> mMind;
};

/// Keeps a decision enabled while its state lasts. It never finishes by itself.
class AiDecisionActivator final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmObject VehicleControllerGO;
    FsmText DecisionName;
    FsmBool SkipIfHuman;

private:
    bool Skips() const;

    ObjectId mDecisionId = ObjectId::Invalid;
    Ref<AIMind> mMind;
};

/// Sends an event of the graph when a game event is raised while its state lasts, and finishes.
class AiTransitionOnEventFsmAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    Asset<GameEvent> ListenToEvent;
    FsmEvent TransitionToTrigger;

private:
    void OnEvent();
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Installs another target-to-steer curve in the mind's configuration, and may put the old one back on leaving.
class AISwapSteeringCurveFSMAction final : public FsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmObject VehicleControllerGO;
    FsmBool SkipIfHuman;
    FsmCurve OverrideCurve;
    FsmBool RestoreOriginalCurveOnExit;

private:
    bool Skips() const;

    Ref<Velmora::AIMind> mMind;
    Curve mOriginalSteeringCurve;
};

} // namespace Orvo::VKZ
