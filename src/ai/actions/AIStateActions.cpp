/*
 * Switches parts of a rider's AIMind on entering a state and undoes that on leaving. Apart from
 * the action that waits for a game event, each looks its mind up through FindMindForAction in
 * OnEnter and keeps it in mMind, so OnExit works on the mind found then, even if
 * VehicleControllerGO has changed. Whether a human is skipped is asked afresh on entering and on
 * leaving.
 */
#include "ai/actions/AIStateActions.h"

#include "ai/mind/AIMind.h"

namespace Orvo::Velmora {
namespace {

/// Logs the error and gives none when there is no mind, or no name.
Ref<AIMind> MindNamed(const FsmObject& vehicleControllerGO) {
    const Ref<AIMind> mind = FindMindForAction(vehicleControllerGO);
    if (!mind)
        Log::Error("Cannot get Component...");
    return mind;
}

// A missing mind counts as not skipped, so callers test mMind themselves before using it.
bool IsHumanAndSkipped(const Ref<AIMind>& mind, const FsmBool& skipIfHuman) {
    return mind && skipIfHuman.Value() && mind->IsHuman();
}

} // namespace

REFLECT(AiBehaviourActivator, FsmAction) {
    FIELD(VehicleControllerGO);
    FIELD(BehaviourName);
    FIELD(ShouldEnableBehaviour);
    FIELD(DisableOnExit);
    FIELD(SkipIfHuman);
}

REFLECT(AiDecisionActivator, FsmAction) {
    FIELD(VehicleControllerGO);
    FIELD(DecisionName);
    FIELD(SkipIfHuman);
}

REFLECT(AiTransitionOnEventFsmAction, FsmAction) {
    FIELD(ListenToEvent);
    FIELD(TransitionToTrigger);
}

Ref<AIMind> FindMindForAction(const FsmObject& vehicleControllerGO) {
    const Ref<SceneObject> object = vehicleControllerGO.Value();
    if (!object) {
        Log::Error("Null GameObject passed to action");
        return nullptr;
    }
    // An object without a mind gives null with no log here; MindNamed adds its own error, so an
    // empty variable logs two there.
    return object->GetComponent<AIMind>();
}

// Calls Finish() only when the mind or the name is missing. Otherwise, also when skipping a human,
// the action stays unfinished.
void AiBehaviourActivator::OnEnter() {
    mMind = MindNamed(VehicleControllerGO);
    if (!mMind)
        return Finish();
    if (BehaviourName.Value().empty()) {
        Log::Error("Cannot select Behaviour...");
        return Finish();
    }
    // Stored before the skip test, because OnExit asks Skips() again and needs the id if the
    // answer has changed.
    mBehaviourId = ObjectId(BehaviourName.Value());
    if (Skips())
        return;
    if (ShouldEnableBehaviour.Value())
        mMind->EnableBehaviour(mBehaviourId);
    else
        mMind->DisableBehaviour(mBehaviourId);
}

void AiBehaviourActivator::OnExit() {
    // Disables whatever ShouldEnableBehaviour said; a behaviour that was already enabled before
    // the state is not left on.
    if (mMind && DisableOnExit.Value() && !Skips())
        mMind->DisableBehaviour(mBehaviourId);
}

bool AiBehaviourActivator::Skips() const {
    return IsHumanAndSkipped(mMind, SkipIfHuman);
}

void AiDecisionActivator::OnEnter() {
    mMind = MindNamed(VehicleControllerGO);
    if (!mMind)
        return Finish();
    if (DecisionName.Value().empty()) {
        Log::Error("Cannot select Decision...");
        return Finish();
    }
    if (Skips())
        return;
    mDecisionId = ObjectId(DecisionName.Value());
    mMind->EnableDecision(mDecisionId);
}

void AiDecisionActivator::OnExit() {
    if (mMind && !Skips())
        mMind->DisableDecision(mDecisionId);
}

bool AiDecisionActivator::Skips() const {
    return IsHumanAndSkipped(mMind, SkipIfHuman);
}

void AiTransitionOnEventFsmAction::OnEnter() {
    // OnExit has to unregister the same event and method, so ListenToEvent must not change while
    // the state lasts.
    GameEvent::Register(ListenToEvent, this, &AiTransitionOnEventFsmAction::OnEvent);
}

void AiTransitionOnEventFsmAction::OnExit() {
    GameEvent::Unregister(ListenToEvent, this, &AiTransitionOnEventFsmAction::OnEvent);
}

void AiTransitionOnEventFsmAction::OnEvent() {
    Finish(TransitionToTrigger);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(AISwapSteeringCurveFSMAction, FsmAction) {
    FIELD(VehicleControllerGO);
    FIELD(SkipIfHuman);
    FIELD(OverrideCurve);
    FIELD(RestoreOriginalCurveOnExit);
}

void AISwapSteeringCurveFSMAction::OnEnter() {
    mMind = FindMindForAction(VehicleControllerGO);
    if (mMind && !Skips()) {
        // A reference into the mind's configuration: the old curve has to be saved before the
        // assignment overwrites it.
        Curve& installed = mMind->AiConfig().mTargetToSteerCurve;
        mOriginalSteeringCurve = installed;
        installed = OverrideCurve.Value();
    }
    Finish();
}

void AISwapSteeringCurveFSMAction::OnExit() {
    if (mMind && !Skips() && RestoreOriginalCurveOnExit.Value())
        mMind->AiConfig().mTargetToSteerCurve = mOriginalSteeringCurve;
}

bool AISwapSteeringCurveFSMAction::Skips() const {
    return Velmora::IsHumanAndSkipped(mMind, SkipIfHuman);
}

} // namespace Orvo::VKZ
