// A data coordinator is a component that gathers records by one of several named logics. Graphs drive it through the
// two actions here.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

class IModel;

class IDataCoordinator {
public:
    virtual ~IDataCoordinator() = default;

    virtual bool SetLogic(ObjectId id) = 0;
    virtual void GetData(std::vector<Asset<IModel>>& list) = 0;
    /// Answers with a game event, at once or later.
    virtual void ActiveLogic() = 0;
};

class SetDataCoordinatorLogicFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmObject CoordinatorGameObject;
    FsmText LogicId;
};

/// Waits for the first of the two game events, and goes on listening if the state is left before that.
class ActiveDataCoordinatorLogicFSMAction final : public FsmAction {
public:
    void OnEnter() override;

    FsmObject CoordinatorGameObject;
    Asset<ObjectIdEvent> SuccessEvent;
    Asset<ObjectIdEvent> FailEvent;
    FsmEvent SuccessFsmEvent;
    FsmEvent FailFsmEvent;

private:
    void OnSuccess() { Conclude(SuccessFsmEvent); }
    void OnFail() { Conclude(FailFsmEvent); }
    void Conclude(const FsmEvent& outcome);
};

} // namespace Orvo::Velmora
