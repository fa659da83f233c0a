// The actions with which a graph works on its tree: children, state controllers, jumps and concurrent trees.
#include "core/fsm/FsmController.h"
#include "core/fsm/StateController.h"
#include "core/gamemode/PlayerController.h"
#include "core/logging/LogManager.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/FsmAction.h"

namespace Orvo::Velmora {

/// Runs a child machine for as long as the state lasts, and finishes when the child has.
class FsmControllerFsmAction final : public FsmAction {
public:
    // Without a prefab the controller stays null and the action finishes here. A spawn that fails
    // is left to the first OnUpdate, which sees that m_spawned is false.
    void OnEnter() override {
        if (!FsmPrefab.IsSet())
            LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, "FsmPrefab is not set!");
        m_controller = FsmPrefab.IsSet() ? FsmController::Of(Machine()) : nullptr;
        // The field values are read once, at entry, so a variable that changes while the child
        // runs is not passed on. The struct lives only until this method returns.
        const FsmController::FsmVariables overrides{ValuesOf(BoolVariables), ValuesOf(StringVariables)};
        m_spawned = m_controller && m_controller->SpawnChild(FsmPrefab.Value(), &overrides);
        if (!m_controller)
            Finish();
    }

    void OnUpdate() override {
        // The order of the test matters: m_spawned is true only with a controller, so a null
        // m_controller is not reached here.
        if (!m_spawned || m_controller->IsChildFinished())
            Finish();
    }

    void OnExit() override {
        // Leaving the state early, through some other event, kills a child that still runs. The
        // flag is cleared before KillChild, so a second exit without a new spawn does nothing.
        if (std::exchange(m_spawned, false) && m_controller)
            m_controller->KillChild();
    }

    FsmAsset<Template> FsmPrefab;
    OrderedMap<std::string, FsmBool> BoolVariables;
    OrderedMap<std::string, FsmText> StringVariables;

private:
    // T is deduced from the field type, so one template serves both maps. A field "HasBike" that
    // holds true becomes the plain entry "HasBike" = true.
    template<class T>
    static OrderedMap<std::string, T> ValuesOf(const OrderedMap<std::string, FsmField<T>>& fields) {
        OrderedMap<std::string, T> values;
        for (const auto& [name, field] : fields)
            values[name] = field.Value();
        return values;
    }

    Ref<FsmController> m_controller;
    bool m_spawned = false;
};

REFLECT(FsmControllerFsmAction, FsmAction) {
    FIELD(FsmPrefab);
    FIELD(BoolVariables);
    FIELD(StringVariables);
}

// Ends the machine that the action itself runs in. It does not call Finish: Exit stops the
// machine, and ExitEventForParent is what the parent gets to hear.
class FsmExitFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<FsmController> controller = FsmController::Of(Machine()))
            controller->Exit(ExitEventForParent.Value());
    }

    FsmText ExitEventForParent;
};

REFLECT(FsmExitFsmAction, FsmAction) {
    FIELD(ExitEventForParent);
}

// Finishes only after a jump was asked for. With no controller, FsmController::Of has logged the
// error and the action stays unfinished.
class FsmGotoPreviousStateFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<FsmController> controller = FsmController::Of(Machine())) {
            controller->FSMComponent->GoToPreviousState();
            Finish();
        }
    }
};

REFLECT(FsmGotoPreviousStateFsmAction, FsmAction) {}

class GotoStateFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        // An unset name is caught before the machine is touched. Neither this case nor a lookup
        // without a controller calls Finish, so the state does not move on as though the jump had
        // been made.
        if (!StateName.IsSet()) {
            LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, "State name is not set!");
        } else if (const Ref<FsmController> controller = FsmController::Of(Machine())) {
            controller->FSMComponent->GoToState(StateName.Value());
            Finish();
        }
    }

    FsmText StateName;
};

REFLECT(GotoStateFsmAction, FsmAction) {
    FIELD(StateName);
}

class SetPreviousStateNameFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        if (const Ref<FsmController> controller = FsmController::Of(Machine())) {
            // The name is made into a string of its own, so the stored text does not change when
            // the machine later moves to another state.
            StateName.SetValue(std::string(controller->FSMComponent->PreviousState()));
            Finish();
        }
    }

    FsmText StateName;
};

REFLECT(SetPreviousStateNameFsmAction, FsmAction) {
    FIELD(StateName);
}

/// Keeps a state controller, with bindings of its own, for as long as the state lasts. It never finishes.
class StateControllerFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        // The controller comes from the object bound in the graph, not from FsmController::Of, so
        // it may be another one than the controller that runs this graph.
        const Ref<SceneObject> object = FsmControllerGO.Value();
        const Ref<FsmController> controller = object ? object->GetComponent<FsmController>() : nullptr;
        if (!controller) {
            LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX,
                            "StateControllerAction: no FsmController is bound");
        } else if (controller->SpawnStateController(StateControllerPrefab.Value())) {
            // Remembered only after a successful spawn, so that OnExit undoes nothing that this
            // action did not do. The bindings come last because they need the new state
            // controller, and as the latest in the tree's hub they override earlier ones for the
            // same event.
            m_spawnedOn = controller;
            controller->GetStateController()->AddBindings(EventsBindings);
        }
    }

    void OnExit() override {
        const Ref<FsmController> controller = std::exchange(m_spawnedOn, nullptr);
        // The state controller may have been killed during the state, and then there is nothing
        // left to undo.
        if (controller && controller->GetStateController()) {
            // The bindings go first, while the state controller is still there to remove them. The
            // hub's table holds a reference to it for each binding.
            controller->GetStateController()->RemoveBindings();
            controller->KillStateController();
        }
    }

    FsmObject FsmControllerGO;
    FsmAsset<Template> StateControllerPrefab;
    std::vector<FsmGameEventBinding> EventsBindings;

private:
    Ref<FsmController> m_spawnedOn;
};

REFLECT(StateControllerFsmAction, FsmAction) {
    FIELD(FsmControllerGO);
    FIELD(StateControllerPrefab);
    FIELD(EventsBindings);
}

// Opens a machine beside the current one and finishes at once. Unlike FsmControllerFsmAction it
// neither waits for the machine nor closes it when the state is left.
class OpenConcurrentFsmFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        SceneSystem::Instance()->GetLocalHumanPlayerController()->AddFsm(AssetReference(FsmPrefab.Value()));
        Finish();
    }

    FsmText FsmPrefab; ///< The address of a state-machine template.
};

REFLECT(OpenConcurrentFsmFSMAction, FsmAction) {
    FIELD(FsmPrefab);
}

class CloseCurrentFsmTreeFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        // Takes the controller from the action's own object and leaves the closing to the player
        // controller. The action does not call Finish.
        SceneSystem::Instance()->GetLocalHumanPlayerController()->RemoveFsm(Owner().GetComponent<FsmController>());
    }
};

REFLECT(CloseCurrentFsmTreeFsmAction, FsmAction) {}

/// For a graph that has no controller, such as the boot's: sends an event whenever a game event is raised while the
/// state lasts. It never finishes.
class ListenForGameEventAction final : public FsmAction {
public:
    // GameEvent must be set, as both methods use it directly. Registering here bypasses the hub,
    // so neither a tree's silence nor the approval of a UI event is considered. OnExit must name
    // the same object and method to undo it.
    void OnEnter() override { GameEvent->Register(this, &ListenForGameEventAction::OnRaised); }
    void OnExit() override { GameEvent->Unregister(this, &ListenForGameEventAction::OnRaised); }

    Asset<Velmora::GameEvent> GameEvent;
    FsmEvent Event;

private:
    void OnRaised() { Send(Event); }
};

REFLECT(ListenForGameEventAction, FsmAction) {
    FIELD(GameEvent);
    FIELD(Event);
}

} // namespace Orvo::Velmora
