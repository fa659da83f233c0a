/*
 * Turns the data of a state machine into a StateGraph, in which names of states have become
 * indices. GraphReader goes through the sections in an order that lets each reference be checked
 * when it is met. It also passes itself on as the ReadContext, and the readers of event and
 * variable fields at the end of the file recognise it by a dynamic cast to reach the graph being
 * read. Those fields therefore get their checks against the graph only while a GraphReader is at
 * work.
 */
#include "platform/fsm/StateGraph.h"

#include "platform/fsm/FsmAction.h"

namespace Platform {

REFLECT(StateGraph, Resource) {
    DOCUMENT_KEY("states");
    builder.ReadWhole();
}

namespace {

/// Reads a graph, and is the context through which its actions' fields find its events and variables.
class GraphReader final : public ReadContext {
public:
    GraphReader(StateGraph& graph, ReadContext& file) : Graph(graph), m_file(file) {}

    void Read(const DataNode& root) {
        root.ExpectKeys({"class", "events", "variables", "start", "on", "states"});
        // Variables must exist before the actions are read, because a `$Name` field is looked up
        // at once.
        ReadVariables(root);
        const std::span<const DataNode> states = root.At("states").Entries();

        // Names come first, so that a state may refer to whatever follows it.
        for (const DataNode& state : states) {
            state.ExpectKeys({"actions", "on"});
            // The position in States equals the position in the file; the loops below and the
            // transitions rely on that.
            Graph.States.push_back({.Name = state.Key()});
        }
        Graph.Start = ReadState(root.At("start"));
        ReadEvents(root);
        Graph.GlobalTransitions = ReadTransitions(root);
        for (size_t i = 0; i < states.size(); ++i)
            Graph.States[i].On = ReadTransitions(states[i]);
        // Actions come after the transitions of all states, since each transition also makes its
        // event known. Read earlier, an action could be refused an event that only a later state
        // names.
        for (size_t i = 0; i < states.size(); ++i)
            Graph.States[i].Actions = ReadActions(states[i]);
    }

    Object& ResolveObject(const DataNode& path, Filter accepts, const std::type_info&) override {
        if (path.AsText() != "." || !accepts(*Graph.OwnerStandIn))
            path.Fail("a graph can only refer to its machine's object, as `.`; for any other, use a variable");
        // Only a placeholder: when a machine copies the graph, its own object takes this one's
        // place.
        return *Graph.OwnerStandIn;
    }
    Asset<DataAsset> ResolveAsset(const DataNode& node, const std::type_info& wanted) override {
        return m_file.ResolveAsset(node, wanted);
    }
    std::string ResolveAddress(const DataNode& node) override { return m_file.ResolveAddress(node); }

    StateGraph& Graph;

private:
    static const DataNode& Section(const DataNode& map, std::string_view key) {
        // Stands for a section that was left out, so that callers simply loop over nothing.
        static const DataNode absent;
        const DataNode* section = map.Find(key);
        return section ? *section : absent;
    }

    void ReadVariables(const DataNode& root) {
        for (const DataNode& entry : Section(root, "variables").Entries()) {
            FsmVariable& variable = *Graph.Variables.emplace_back(std::make_shared<FsmVariable>());
            variable.Name = entry.Key();
            // This reader is the context here too, so an object variable can start as `.` but not
            // as any other path.
            ReadValue(variable.Value, entry, *this);
        }
    }

    void ReadEvents(const DataNode& root) {
        // Added by hand, so an action may send it without the graph listing it.
        Graph.Events.insert(std::string(FsmEvent::Finished));
        for (const DataNode& event : Section(root, "events").Items())
            Graph.Events.insert(event.AsText());
    }

    int ReadState(const DataNode& name) const {
        const std::optional<int> state = Graph.FindState(name.AsText());
        if (!state)
            name.Fail(fmt::format("unknown state \"{}\"", name.AsText()));
        return *state;
    }

    StateGraph::Transitions ReadTransitions(const DataNode& holder) {
        StateGraph::Transitions transitions;
        for (const DataNode& entry : Section(holder, "on").Entries()) {
            if (entry.Key().empty())
                entry.Fail("a transition needs an event");
            // With Hurt as the third state, `Hit: Hurt` is stored as Hit to 2.
            transitions[entry.Key()] = ReadState(entry);
            Graph.Events.insert(entry.Key());
        }
        return transitions;
    }

    std::vector<std::shared_ptr<FsmAction>> ReadActions(const DataNode& state) {
        std::vector<std::shared_ptr<FsmAction>> actions;
        for (const DataNode& item : Section(state, "actions").Items()) {
            // The slot starts as a null pointer that ReadData fills. One left null, or holding the
            // bare base class, is refused below.
            ReadData(actions.emplace_back(), item, *this);
            if (!actions.back() || actions.back()->IsExactly<FsmAction>())
                item.Fail("an action is written as its class, or as `Class: {fields}`");
        }
        return actions;
    }

    ReadContext& m_file;
};

} // namespace

std::optional<int> StateGraph::FindState(std::string_view name) const {
    const auto found = std::ranges::find(States, name, &State::Name);
    // If two states share a name, the first one is found.
    return found == States.end() ? std::nullopt : std::optional(static_cast<int>(found - States.begin()));
}

std::shared_ptr<FsmVariable> StateGraph::FindVariable(std::string_view name) const {
    const auto found = std::ranges::find(Variables, name, &FsmVariable::Name);
    return found == Variables.end() ? nullptr : *found;
}

void ReadValue(StateGraph& graph, const DataNode& node, ReadContext& context) {
    GraphReader(graph, context).Read(node);
}

void ReadValue(FsmEvent& event, const DataNode& node, ReadContext& context) {
    ReadData(event.Name, node, context);
    const auto* reader = dynamic_cast<const GraphReader*>(&context);
    // An empty event passes, and so does any name read outside a graph, where there is no list to
    // check against.
    if (event && reader && !reader->Graph.Events.contains(event.Name))
        node.Fail(
            fmt::format("unknown event \"{}\": no transition names it, and it is not under `events:`", event.Name));
}

DataNode WriteValue(const FsmEvent& event) {
    return event.Name;
}

std::shared_ptr<FsmVariable> Detail::ReadVariable(const DataNode& node, ReadContext& context, const FsmValue& sample) {
    // Null tells the caller to read the node as a constant. Text that starts with `$` in a node of
    // another kind is such a constant too.
    if (node.GetKind() != DataNode::Kind::Plain || !node.AsText().starts_with('$'))
        return nullptr;
    const std::string name = node.AsText().substr(1);
    // Outside a graph there are no variables, so each `$Name` fails there as unknown.
    const auto* reader = dynamic_cast<const GraphReader*>(&context);
    const std::shared_ptr<FsmVariable> variable = reader ? reader->Graph.FindVariable(name) : nullptr;
    if (!variable)
        node.Fail(fmt::format("unknown variable \"{}\"", name));
    // FsmField takes the value out with std::get, which would throw on another kind; this check
    // lets it do so unasked.
    if (variable->Value.Kind() != sample.Kind())
        node.Fail(
            fmt::format("the variable \"{}\" is of the kind {}, not {}", name, variable->Value.Kind(), sample.Kind()));
    return variable;
}

} // namespace Platform
