/*
 * Lets a state machine choose a coordinator's logic and then run it. Both actions look up the
 * coordinator on the object in their field, and simply finish when there is none. The second one
 * otherwise stays open until a game event answers.
 */
#include "core/playerdata/DataCoordinator.h"

namespace Orvo::Velmora {
namespace {

Ref<IDataCoordinator> CoordinatorOn(Ref<SceneObject> object) {
    return object ? object->GetComponent<IDataCoordinator>() : nullptr;
}

} // namespace

REFLECT(SetDataCoordinatorLogicFSMAction, FsmAction) {
    FIELD(CoordinatorGameObject);
    FIELD(LogicId);
}

REFLECT(ActiveDataCoordinatorLogicFSMAction, FsmAction) {
    FIELD(CoordinatorGameObject);
    FIELD(SuccessEvent);
    FIELD(FailEvent);
    FIELD(SuccessFsmEvent);
    FIELD(FailFsmEvent);
}

void SetDataCoordinatorLogicFSMAction::OnEnter() {
    const Ref<IDataCoordinator> coordinator = CoordinatorOn(CoordinatorGameObject.Value());
    // An invalid id is skipped, and the action finishes either way.
    if (const ObjectId id(LogicId.Value()); coordinator && !id.IsInvalid())
        coordinator->SetLogic(id);
    Finish();
}

void ActiveDataCoordinatorLogicFSMAction::OnEnter() {
    const Ref<IDataCoordinator> coordinator = CoordinatorOn(CoordinatorGameObject.Value());
    if (!coordinator)
        return Finish();
    // Listening comes before ActiveLogic, which may answer at once; an answer raised before the
    // registration would be missed.
    GameEvent::Register(SuccessEvent, this, &ActiveDataCoordinatorLogicFSMAction::OnSuccess);
    GameEvent::Register(FailEvent, this, &ActiveDataCoordinatorLogicFSMAction::OnFail);
    coordinator->ActiveLogic();
}

void ActiveDataCoordinatorLogicFSMAction::Conclude(const FsmEvent& outcome) {
    // Both go, whichever came, so that a later event cannot finish the action again.
    GameEvent::Unregister(SuccessEvent, this, &ActiveDataCoordinatorLogicFSMAction::OnSuccess);
    GameEvent::Unregister(FailEvent, this, &ActiveDataCoordinatorLogicFSMAction::OnFail);
    Finish(outcome);
}

} // namespace Orvo::Velmora
