/*
 * Runs a graph on a private copy of its variables and actions. Events and jumps become requests:
 * Submit either decides the next state or queues the request, and Settle carries out decisions,
 * completions and queued requests until nothing is left. While m_busy is set, an outer call is at
 * work and nested calls only record what they want, so states are never left or entered
 * recursively. Methods that call actions pin the machine first, because an action may drop the
 * last reference to it.
 */
#include "platform/fsm/StateMachine.h"

#include "platform/fsm/FsmAction.h"

namespace Platform {

REFLECT(StateMachine, Component) {
    FIELD(Graph);
    FIELD(Variables);
}

void StateMachine::OnLoaded() {
    // A graph that names this very template is still being read; its machines are checked when they are first used.
    if (Graph && !Graph->States.empty())
        CheckVariables();
}

void StateMachine::OnEnable() {
    // May throw on unsuitable variables, so it comes before the machine counts as running.
    CopyGraphOnce();
    m_status = Status::Running;
    m_previous.reset();
    Submit(Graph->Start);
}

void StateMachine::OnFrame() {
    if (!m_active || m_busy)
        return;
    const auto pin = shared_from_this();
    // Kept apart from m_active, which an action may clear by stopping the machine while the loop
    // still needs the index.
    const int state = *m_active;
    m_busy = true;
    for (const std::shared_ptr<FsmAction>& action : m_actions[state]) {
        // Once an action has decided the next state, the rest are skipped. After a stop, no action
        // is active any more, which skips them as well.
        if (action->m_active && !action->m_finished && !m_next)
            Call(*action, &FsmAction::OnUpdate, state);
    }
    m_busy = false;
    Settle();
}

void StateMachine::OnDisable() {
    // A stopped machine stays Finished when it is disabled, instead of turning Idle.
    if (IsRunning())
        Halt(Status::Idle);
}

void StateMachine::SendEvent(const std::string& name) {
    Submit(name);
}

void StateMachine::GoToState(std::string_view name) {
    if (const std::optional<int> state = Graph->FindState(name))
        Submit(*state);
    else
        Log::Error("{}: the graph {} has no state \"{}\"", Describe(), Name(), name);
}

void StateMachine::GoToPreviousState() {
    if (m_previous)
        Submit(*m_previous);
}

void StateMachine::Stop() {
    Halt(Status::Finished);
}

FsmEvent StateMachine::FindEvent(std::string_view name) const {
    return Graph->Events.contains(name) ? FsmEvent{std::string(name)} : FsmEvent{};
}

void StateMachine::CopyGraphOnce() {
    // There is one entry for each state, even a state without actions, so a filled list means that
    // the copy was made.
    if (!m_actions.empty())
        return;
    CheckVariables();

    // Maps originals to this machine's counterparts. Variables must be added before the actions
    // are copied, or their fields would go on pointing at the graph's shared variables.
    CloneMap twins{{Graph->OwnerStandIn.get(), &Owner()}};
    for (const std::shared_ptr<FsmVariable>& original : Graph->Variables) {
        FsmVariable& variable = *m_variables.emplace_back(std::make_shared<FsmVariable>(*original));
        const FsmValue* own = Variables.TryGet(original->Name);
        CopyValue(variable.Value, own ? *own : original->Value, twins);
        twins[original.get()] = &variable;
    }
    for (const StateGraph::State& state : Graph->States) {
        CopyData(m_actions.emplace_back(), state.Actions, twins);
        for (const std::shared_ptr<FsmAction>& action : m_actions.back())
            action->m_machine = this;
    }
}

void StateMachine::CheckVariables() const {
    for (const auto& [name, value] : Variables) {
        const std::shared_ptr<FsmVariable> declared = Graph->FindVariable(name);
        if (!declared || declared->Value.Kind() != value.Kind())
            throw std::invalid_argument(
                fmt::format("the graph {} has no {} variable \"{}\"", Name(), value.Kind(), name));
    }
}

FsmValue* StateMachine::FindValue(std::string_view name) {
    CopyGraphOnce();
    const auto found = std::ranges::find(m_variables, name, &FsmVariable::Name);
    return found == m_variables.end() ? nullptr : &(*found)->Value;
}

std::string_view StateMachine::NameOf(std::optional<int> state) const {
    return state ? Graph->States[*state].Name : std::string_view();
}

void StateMachine::Submit(Request request) {
    if (!IsRunning())
        return;
    // The first decision stands. If an action's call sends A and then B, and A leads to a state, B
    // waits and is looked up from that state.
    if (m_next)
        m_waiting.push_back(std::move(request));
    else
        Resolve(request);
    Settle();
}

// An event that matches neither kind of transition leaves m_next as it was and is thereby dropped.
void StateMachine::Resolve(const Request& request) {
    const int* target = std::get_if<int>(&request);
    if (const auto* event = std::get_if<std::string>(&request)) {
        target = Graph->GlobalTransitions.TryGet(*event);
        if (!target && m_active)
            target = Graph->States[*m_active].On.TryGet(*event);
    }
    if (target)
        m_next = *target;
}

/// Carries out changes of state until none is due.
void StateMachine::Settle() {
    if (m_busy)
        return;
    const auto pin = shared_from_this();
    m_busy = true;
    for (int changes = 0;;) {
        // The 1001st change in one go is not carried out. Marking the state as completed keeps its
        // completion event from starting the loop again.
        if (m_next && ++changes > MaxChangesAtOnce) {
            Log::Error("{}: the graph {} loops without end through the state \"{}\"", ObjectName(), Name(),
                       NameOf(m_next));
            m_next.reset();
            m_waiting.clear();
            m_completed = true;
        } else if (m_next) {
            // m_next stays set during the exits, so whatever they request is queued for the new
            // state.
            LeaveState();
            EnterNextState();
        } else if (IsCompletionDue()) {
            // Set before resolving, so that a Finished event without a transition isn't raised
            // again on the next round. Completion also goes ahead of the queue.
            m_completed = true;
            Resolve(std::string(FsmEvent::Finished));
        } else if (!m_waiting.empty()) {
            Resolve(m_waiting.front());
            m_waiting.erase(m_waiting.begin());
        } else {
            break;
        }
    }
    m_busy = false;
}

bool StateMachine::IsCompletionDue() const {
    // True at once for a state without actions, which thus passes straight on if it has a
    // transition for Finished.
    return m_active && !m_completed && std::ranges::all_of(m_actions[*m_active], &FsmAction::IsFinished);
}

void StateMachine::EnterNextState() {
    // An exit may have stopped the machine.
    if (!m_next)
        return;
    const int state = *m_next;
    m_active = std::exchange(m_next, std::nullopt);
    m_completed = false;
    // Actions are kept between visits, so all flags are cleared before the first entry; an old one
    // could make the new visit look complete.
    for (const std::shared_ptr<FsmAction>& action : m_actions[state])
        action->m_finished = false;

    for (const std::shared_ptr<FsmAction>& action : m_actions[state]) {
        // Actions not reached here stay inactive, and so get no OnExit later.
        if (m_next || !m_active)
            break;
        action->m_active = true;
        Call(*action, &FsmAction::OnEnter, state);
    }
}

void StateMachine::LeaveState() {
    if (!m_active)
        return;
    const int state = *m_active;
    // Cleared before the exits run, so that a Stop from one of them finds no state to leave and no
    // exit runs twice.
    m_previous = std::exchange(m_active, std::nullopt);
    for (const std::shared_ptr<FsmAction>& action : m_actions[state]) {
        if (std::exchange(action->m_active, false))
            Call(*action, &FsmAction::OnExit, state);
    }
}

void StateMachine::Halt(Status status) {
    const auto pin = shared_from_this();
    // Set before the exits, so that requests they make are ignored unless one of them enables the
    // machine again.
    m_status = status;
    m_next.reset();
    m_waiting.clear();

    // An exit may enable the machine again, which must wait for the other exits.
    const bool wasBusy = std::exchange(m_busy, true);
    LeaveState();
    m_busy = wasBusy;
    // Enters the start state if an exit enabled the machine again; under a busy caller, that
    // caller does it.
    Settle();
}

// An exception ends only this call. An action that threw before finishing stays unfinished, so it
// is still updated and holds back the state's completion.
void StateMachine::Call(FsmAction& action, void (FsmAction::*hook)(), int state) {
    try {
        (action.*hook)();
    } catch (const std::exception& error) {
        Log::Error("Graph {}, state \"{}\", {}: {}", Name(), NameOf(state), TypeName(typeid(action)), error.what());
    }
}

} // namespace Platform
