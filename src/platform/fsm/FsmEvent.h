// An event of a state machine, as an action's field holds it.
#pragma once

#include <string>
#include <string_view>

namespace Platform {

class DataNode;
class ReadContext;

/// Written as its name, which the graph must know. An empty one is "no event": sending it does nothing.
struct FsmEvent {
    /// Every graph knows this one. It fires when all the actions of the active state have finished.
    static constexpr std::string_view Finished = "Finished";

    explicit operator bool() const { return !Name.empty(); }
    bool operator==(const FsmEvent&) const = default;

    std::string Name;
};

void ReadValue(FsmEvent& event, const DataNode& node, ReadContext& context);
DataNode WriteValue(const FsmEvent& event);

} // namespace Platform
