// Drives one state machine as a node of a tree: a root opened by the game mode or a player, and at most one running
// child for each controller. The machine is authored disabled, with the object variable "FsmControllerGameObject".
//
// A parent that must leave a state while its child runs first forces the child out through its exit state, level by
// level from the deepest, and then takes the event.
#pragma once

#include "core/fsm/FsmEventHub.h"
#include "platform/math/OrderedMap.h"
#include "platform/scene/Component.h"

namespace Platform {
class StateMachine;
}

namespace Orvo::Velmora {

class StateController;

struct FsmGameEventBindingString {
    Asset<Velmora::GameEvent> GameEvent;
    std::string FSMEvent;
};

class FsmController : public Component, public IFsmEventHandler {
public:
    /// Values for a child's variables, by name.
    struct FsmVariables {
        OrderedMap<std::string, bool> BoolVariables;
        OrderedMap<std::string, std::string> StringVariables;
    };

    /// The controller that a machine's "FsmControllerGameObject" names. Logs an error and gives none when it is unset.
    static Ref<FsmController> Of(StateMachine& machine);

    void OnStart() override;
    void OnDestroy() override;

    /// Joins the parent's tree, or with none begins one, and starts the machine.
    void Init(Ref<FsmController> parent, const FsmVariables* variables = nullptr);
    /// Disables the machine and leaves the tree. The child and the state controller are not touched.
    void Uninit();

    void HandleFsmEvent(const FsmEvent& evt) override;
    virtual void HandleChildExitEvent(std::string evtForParent);
    /// Stops the machine and tells the parent.
    void Exit(std::string evtForParent);

    /// None when it cannot be made, which is logged.
    Ref<FsmController> SpawnChild(const Asset<Template>& fsmPrefab, const FsmVariables* variables = nullptr);
    /// Of the whole chain of children; true when there is none.
    bool IsChildFinished() const;
    void KillChild();

    bool SpawnStateController(const Asset<Template>& statePrefab);
    void KillStateController();

    void AddEventsHandler(Ref<IFsmEventHandler> handler, std::span<const FsmGameEventBinding> events);
    void RemoveEventsHandler(Ref<IFsmEventHandler> handler);
    void SetSilence(bool value);

    Ref<FsmController> Root() { return ParentController ? ParentController->Root() : this; }
    Ref<FsmController> GetParentController() const { return ParentController; }
    Ref<FsmController> GetChildController() const { return ChildController; }
    Ref<Velmora::StateController> GetStateController() const { return StateController; }
    bool HasState(std::string_view name) const;
    bool HasGlobalTransition(std::string_view name) const;
    /// Out of the active state.
    bool TransitionExist(std::string_view name) const;

    Ref<StateMachine> FSMComponent;
    int FsmRank = 0; ///< Of a root: trees below the highest open rank are silenced.
    std::vector<FsmGameEventBindingString> FSMTransitions;
    std::string ExitState = "Exit";

private:
    void Handle(const std::string& eventName);
    bool HasRunningChild() const;
    void ForceExit();
    FsmEventHub& TreeHub() const;

    Ref<FsmController> ParentController;
    Ref<FsmController> ChildController;
    Ref<Velmora::StateController> StateController;
    std::shared_ptr<FsmEventHub> Hub;             ///< Shared by the whole tree, between Init and Uninit.
    std::optional<std::string> PendingTransition; ///< Taken once the child has exited.
    bool WaitChildToForceExit = false;            ///< This controller exits in turn once its child has.
};

} // namespace Orvo::Velmora
