/*
 * Runs one state machine as a link in a chain of parent and child controllers. Init binds
 * FSMTransitions to a hub shared by the whole chain, and events from it pass through
 * HandleFsmEvent to Handle. That sends them to this machine or, while a child runs, first makes
 * the child leave. The child's Exit reports back to HandleChildExitEvent, which resumes what was
 * waiting. A finished child keeps its place until KillChild, which must come before the next
 * SpawnChild.
 */
#include "core/fsm/FsmController.h"

#include "core/fsm/StateController.h"
#include "core/logging/LogManager.h"
#include "platform/fsm/StateMachine.h"
#include "platform/scene/Template.h"

namespace Orvo::Velmora {
namespace {

void LogError(std::string_view message) {
    LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, message);
}

Ref<SceneObject> ControllerObjectOf(StateMachine& machine) {
    const auto* variable = machine.FindVariable<Ref<SceneObject>>("FsmControllerGameObject");
    return variable ? *variable : nullptr;
}

/// The T of a new instance under `parent`. An instance without one is destroyed again.
template<class T>
Ref<T> Spawn(const Template& prefab, SceneObject& parent, std::string_view complaint) {
    const Ref<SceneObject> instance = prefab.Instantiate(parent);
    const Ref<T> component = instance->GetComponent<T>();
    if (!component) {
        LogError(complaint);
        instance->Destroy();
    }
    return component;
}

template<class T>
void Override(StateMachine& machine, const OrderedMap<std::string, T>& values) {
    for (const auto& [name, value] : values) {
        if (T* variable = machine.FindVariable<T>(name))
            *variable = value;
        else
            Log::Warning("Unable to override variable {}", name);
    }
}

} // namespace

REFLECT(FsmGameEventBindingString) {
    FIELD(GameEvent);
    FIELD(FSMEvent);
}

REFLECT(FsmController, Component) {
    FIELD(FSMComponent);
    FIELD(FsmRank);
    FIELD(FSMTransitions);
    FIELD(ExitState);
}

Ref<FsmController> FsmController::Of(StateMachine& machine) {
    const Ref<SceneObject> object = ControllerObjectOf(machine);
    if (!object)
        LogError("fsmControllerGO is not set!");
    return object ? object->GetComponent<FsmController>() : nullptr;
}

void FsmController::OnStart() {
    if (!FSMComponent) {
        LogError("No FSM defined");
        SetEnabled(false);
    }
}

void FsmController::OnDestroy() {
    RemoveEventsHandler(this);
}

void FsmController::Init(Ref<FsmController> parent, const FsmVariables* variables) {
    ParentController = parent;
    // The root makes the hub and each child takes its parent's, so SetSilence on one controller
    // holds for all of them.
    Hub = parent ? parent->Hub : std::make_shared<FsmEventHub>();

    std::vector<FsmGameEventBinding> bindings;
    for (const FsmGameEventBindingString& transition : FSMTransitions) {
        // One entry without its event must not keep the machine from starting; it is named and passed over.
        if (!transition.GameEvent) {
            Log::Error("{0}: the transition to {1} names no GameEvent, and is left out", Owner().Path(),
                       transition.FSMEvent);
            continue;
        }
        bindings.push_back({transition.GameEvent, FSMComponent->FindEvent(transition.FSMEvent)});
    }
    AddEventsHandler(this, bindings);

    if (!ControllerObjectOf(*FSMComponent)) {
        Log::Warning("GameObject {1} with Fsm {0} hasn't FsmControllerGameObject", FSMComponent->Name(), ObjectName());
        LogError("FsmControllerGameObject not bound in FSM!");
        return;
    }
    // The values go in before the machine is enabled, so that its first state already sees them.
    if (variables) {
        Override(*FSMComponent, variables->BoolVariables);
        Override(*FSMComponent, variables->StringVariables);
    }
    FSMComponent->SetEnabled(true);
}

void FsmController::Uninit() {
    if (FSMComponent)
        FSMComponent->SetEnabled(false);
    // Must come before Hub is dropped, because without a hub the removal does nothing and the
    // handler would stay registered.
    RemoveEventsHandler(this);
    ParentController = nullptr;
    Hub = nullptr;
}

void FsmController::HandleFsmEvent(const FsmEvent& evt) {
    // Silence stops only events from the hub. A child's exit calls Handle directly and still gets
    // through.
    if (Hub && !Hub->SilenceEventHandler)
        Handle(evt.Name);
}

// While a child runs, an event counts only if this machine has a transition for it. The first such
// event is kept and the child told to leave; until it has left, further events are dropped.
void FsmController::Handle(const std::string& eventName) {
    if (PendingTransition || WaitChildToForceExit)
        return;
    if (!HasRunningChild()) {
        FSMComponent->SendEvent(eventName);
    } else if (HasGlobalTransition(eventName) || TransitionExist(eventName)) {
        // Stored before ForceExit, since a child without an exit state reports back within that
        // call and the name must be there by then.
        PendingTransition = eventName;
        ChildController->ForceExit();
    }
}

bool FsmController::HasRunningChild() const {
    return ChildController && !ChildController->FSMComponent->IsFinished();
}

// Unwinds from the deepest running child upwards. With A over B over C, A asks B and B asks C.
// When C has exited, B finds its flag set and calls ForceExit again, now with no running child,
// and then A does the same. A machine that has its ExitState goes there instead of stopping, and
// its parent hears nothing until Exit is called.
void FsmController::ForceExit() {
    if (HasRunningChild()) {
        WaitChildToForceExit = true;
        ChildController->ForceExit();
    } else if (HasState(ExitState)) {
        FSMComponent->GoToState(ExitState);
    } else {
        Exit("");
    }
}

void FsmController::HandleChildExitEvent(std::string evtForParent) {
    // In a forced exit the child's own event is discarded, as this machine is leaving too.
    if (std::exchange(WaitChildToForceExit, false))
        ForceExit();
    else
        Handle(std::exchange(PendingTransition, std::nullopt).value_or(std::move(evtForParent)));
}

void FsmController::Exit(std::string evtForParent) {
    // Stopped before the parent is told, because the parent at once asks whether this machine has
    // finished.
    FSMComponent->Stop();
    if (ParentController)
        ParentController->HandleChildExitEvent(std::move(evtForParent));
}

Ref<FsmController> FsmController::SpawnChild(const Asset<Template>& fsmPrefab, const FsmVariables* variables) {
    if (!fsmPrefab || ChildController) {
        LogError(fsmPrefab ? "can't spawn child, only one child at a time is allowed on a Fsm"
                           : "can't spawn child, no prefab specified");
        return nullptr;
    }
    const auto child =
        Spawn<FsmController>(*fsmPrefab, Owner(), "Trying to spawn a Child FSMController without component");
    // Stored before Init, so that an event handled while the child starts already finds it here.
    ChildController = child;
    if (child)
        child->Init(this, variables);
    return child;
}

// True without a child; otherwise the child and the whole chain below it must have finished.
bool FsmController::IsChildFinished() const {
    return !ChildController || (!HasRunningChild() && ChildController->IsChildFinished());
}

void FsmController::KillChild() {
    // The field is emptied first, so nothing that runs during the teardown can reach the child
    // through it. Uninit also cuts the child's link to its parent before the object is destroyed.
    if (const Ref<FsmController> child = std::exchange(ChildController, nullptr)) {
        child->Uninit();
        child->Owner().Destroy();
    }
}

bool FsmController::SpawnStateController(const Asset<Template>& statePrefab) {
    if (!statePrefab || StateController) {
        LogError(statePrefab ? "Unable to instantiate State Prefab cause already have a state controller active!"
                             : "Unable to instantiate State Prefab cause is null!");
        return false;
    }
    // The class name is qualified because the member StateController hides it here.
    StateController =
        Spawn<Velmora::StateController>(*statePrefab, Owner(), "Unable to get the State Controller from prefab");
    if (!StateController)
        return false;
    StateController->Init(this);
    return true;
}

void FsmController::KillStateController() {
    if (const Ref<Velmora::StateController> controller = std::exchange(StateController, nullptr)) {
        controller->Uninit();
        controller->Owner().Destroy();
    }
}

// There is a hub only between Init and Uninit, so AddEventsHandler and SetSilence belong within
// that span.
FsmEventHub& FsmController::TreeHub() const {
    return *Ref<FsmEventHub>(Hub.get());
}

void FsmController::AddEventsHandler(Ref<IFsmEventHandler> handler, std::span<const FsmGameEventBinding> events) {
    TreeHub().AddEventsHandler(handler, events);
}

void FsmController::RemoveEventsHandler(Ref<IFsmEventHandler> handler) {
    // Tested here, unlike in AddEventsHandler, because OnDestroy also comes this way, before any
    // Init or after Uninit.
    if (Hub)
        Hub->RemoveEventsHandler(handler);
}

void FsmController::SetSilence(bool value) {
    TreeHub().SilenceEventHandler = value;
}

bool FsmController::HasState(std::string_view name) const {
    return FSMComponent->HasState(name);
}

bool FsmController::HasGlobalTransition(std::string_view name) const {
    return FSMComponent->HasGlobalTransition(name);
}

bool FsmController::TransitionExist(std::string_view name) const {
    return FSMComponent->HasTransition(name);
}

} // namespace Orvo::Velmora
