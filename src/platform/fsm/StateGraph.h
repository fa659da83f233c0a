// The authored form of a state machine: events, variables and states. It is shared, and never runs: each StateMachine
// makes its own copy of the variables and actions. docs/data.md describes the file.
#pragma once

#include "platform/fsm/FsmVariable.h"
#include "platform/math/OrderedMap.h"

namespace Platform {

class FsmAction;

class StateGraph final : public Resource {
public:
    /// From an event's name to the index of a state.
    using Transitions = OrderedMap<std::string, int>;

    struct State {
        std::string Name;
        std::vector<std::shared_ptr<FsmAction>> Actions;
        Transitions On;
    };

    std::optional<int> FindState(std::string_view name) const;
    /// Null when there is none of that name.
    std::shared_ptr<FsmVariable> FindVariable(std::string_view name) const;

    OrderedSet<std::string> Events; ///< Those listed, those that a transition names, and the built-in one.
    std::vector<std::shared_ptr<FsmVariable>> Variables;
    std::vector<State> States;
    Transitions GlobalTransitions;
    int Start = 0;
    /// What the path `.` refers to. A machine puts its own object in this one's place.
    std::shared_ptr<SceneObject> OwnerStandIn = std::make_shared<SceneObject>("Owner");
};

/// Throws DataError.
void ReadValue(StateGraph& graph, const DataNode& node, ReadContext& context);

} // namespace Platform
