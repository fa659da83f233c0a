/*
 * Routes game events through a table with one entry for each event, whose bindings work as a
 * stack. Adding a handler pushes onto the stack, removing one takes out its bindings wherever they
 * lie, and a raised event goes to the top.
 */
#include "core/fsm/FsmEventHub.h"

#include "core/events/PayloadEvents.h"
#include "core/logging/LogManager.h"

namespace Orvo::Velmora {
namespace {

auto FindEntry(auto& table, const GameEvent& event) {
    return std::ranges::find_if(table, [&](const auto& entry) { return entry.first == &event; });
}

} // namespace

REFLECT(FsmGameEventBinding) {
    FIELD(GameEvent);
    FIELD(FSMEvent);
}

void FsmEventHub::AddEventsHandler(Ref<IFsmEventHandler> handler, std::span<const FsmGameEventBinding> events) {
    for (const FsmGameEventBinding& binding : events) {
        if (!binding.GameEvent)
            continue; // the caller has said which binding lacked its event
        auto entry = FindEntry(HandlersTable, *binding.GameEvent);
        if (entry == HandlersTable.end()) {
            // The hub registers once for each event, however many handlers share it. If parent and
            // child bind the same event, there are one registration and two bindings.
            entry = HandlersTable.insert(entry, {binding.GameEvent, {}});
            binding.GameEvent->Register(this, &FsmEventHub::HandleGameEvent);
        }
        entry->second.push_back({handler, binding.FSMEvent});
    }
}

void FsmEventHub::RemoveEventsHandler(Ref<IFsmEventHandler> handler) {
    for (auto& [event, bindings] : HandlersTable | std::views::reverse) {
        std::erase_if(bindings, [&](const FsmEventHandlerBinding& binding) { return binding.Handler == handler; });
        if (bindings.empty())
            event->Unregister(this, &FsmEventHub::HandleGameEvent);
    }
    // Unregistering above needs the entry's event, so entries are erased only now. No empty entry
    // may remain, because HandleGameEvent takes back() without a check.
    std::erase_if(HandlersTable, [](const auto& entry) { return entry.second.empty(); });
}

void FsmEventHub::HandleGameEvent(GameEvent& evt) {
    // Silence is tested before approval, so a silenced tree does not use up the approval of a UI
    // event.
    if (SilenceEventHandler)
        return;
    if (auto* uiEvent = dynamic_cast<UIEvent*>(&evt)) {
        if (!uiEvent->IsApproved())
            return;
        uiEvent->Reset();
    }

    const auto entry = FindEntry(HandlersTable, evt);
    if (entry == HandlersTable.end()) {
        LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX,
                        "GameEvent {0} Fired but no handlers found, did you forget to register?", evt.AssetName());
        return;
    }
    // A copy, because the change of state may add and remove bindings, or end the tree and this hub with it.
    const FsmEventHandlerBinding binding = entry->second.back();
    binding.Handler->HandleFsmEvent(binding.FsmEvent);
}

} // namespace Orvo::Velmora
