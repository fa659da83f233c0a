// A running StateGraph. Enabling it enters the start state; disabling it leaves the active one and keeps the variables.
//
// An event or a jump changes the state at once, inside the caller. If the machine is in the middle of calling one of
// its actions, the change waits for that call to return and the state's remaining actions are skipped; anything sent
// after that is kept for the next state. The machine may be stopped, disabled or destroyed from any of these calls.
#pragma once

#include "platform/fsm/FsmEvent.h"
#include "platform/fsm/StateGraph.h"
#include "platform/scene/Component.h"

namespace Platform {

class StateMachine final : public Component {
public:
    /// More changes of state than this in one go are reported as an endless loop, and broken off.
    static constexpr int MaxChangesAtOnce = 1000;

    void OnLoaded() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

    /// A global transition wins over the active state's own. With neither, or with no name, nothing happens.
    void SendEvent(const std::string& name);
    void SendEvent(const FsmEvent& event) { SendEvent(event.Name); }
    /// Logs an error when there is no such state.
    void GoToState(std::string_view name);
    /// Does nothing when there has been none.
    void GoToPreviousState();
    /// Leaves the active state for none. The machine is finished until it is next enabled.
    void Stop();

    bool IsRunning() const { return m_status == Status::Running; }
    /// Stopped, as against merely disabled.
    bool IsFinished() const { return m_status == Status::Finished; }

    /// The graph's.
    const std::string& Name() const { return Graph->AssetName(); }
    /// These two are empty when there is none.
    std::string_view ActiveState() const { return NameOf(m_active); }
    std::string_view PreviousState() const { return NameOf(m_previous); }
    bool HasState(std::string_view name) const { return Graph->FindState(name).has_value(); }
    bool HasGlobalTransition(std::string_view event) const { return Graph->GlobalTransitions.contains(event); }
    /// Out of the active state, not counting global ones.
    bool HasTransition(std::string_view event) const { return m_active && Graph->States[*m_active].On.contains(event); }
    /// Empty when the graph does not know it.
    FsmEvent FindEvent(std::string_view name) const;

    /// The value of the variable of that name and kind, to read or write; null when there is none.
    template<class T>
    T* FindVariable(std::string_view name) {
        FsmValue* value = FindValue(name);
        return value ? std::get_if<T>(&value->Held) : nullptr;
    }

    Asset<StateGraph> Graph; ///< Not to be changed once the machine has been used.
    /// Starting values in place of the graph's own. This is how a variable comes to refer to an object of the template.
    OrderedMap<std::string, FsmValue> Variables;

private:
    friend class FsmAction;

    enum class Status { Idle, Running, Finished };
    using Actions = std::vector<std::shared_ptr<FsmAction>>;
    /// A state to jump to, or an event.
    using Request = std::variant<int, std::string>;

    void CopyGraphOnce();
    void CheckVariables() const;
    FsmValue* FindValue(std::string_view name);
    std::string_view NameOf(std::optional<int> state) const;

    void Submit(Request request);
    void Resolve(const Request& request);
    void Settle();
    bool IsCompletionDue() const;
    void EnterNextState();
    void LeaveState();
    void Halt(Status status);
    void Call(FsmAction& action, void (FsmAction::*hook)(), int state);

    std::vector<std::shared_ptr<FsmVariable>> m_variables;
    std::vector<Actions> m_actions; ///< For each state.
    Status m_status = Status::Idle;
    std::optional<int> m_active;
    std::optional<int> m_previous;
    std::optional<int> m_next;      ///< Decided, and not yet entered.
    std::vector<Request> m_waiting; ///< What came in after that decision.
    bool m_busy = false;            ///< A caller further up the stack will carry out the changes.
    bool m_completed = false;       ///< The completion event has fired in this visit of the state.
};

} // namespace Platform
