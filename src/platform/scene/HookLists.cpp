/*
 * Calls the frame hooks of running components in order of rank. Admit queues a component for
 * OnStart and as a newcomer to its hook lists; Run starts the waiting ones, merges the newcomers,
 * makes the calls and then sweeps out those that stopped. The component's m_listedHooks records
 * which lists hold it, so enabling it again before a sweep does not list it twice.
 */
#include "platform/scene/HookLists.h"

namespace Platform {
namespace {

// Indexed by FrameHook, so both must keep the same order.
constexpr std::array HookMethods{&Component::OnFixedStep, &Component::OnFrame, &Component::OnLateFrame};

/// After all entries of the same rank.
template<class Entry>
void InsertByRank(std::vector<Entry>& entries, const Entry& entry) {
    entries.insert(std::ranges::upper_bound(entries, entry.Rank, {}, &Entry::Rank), entry);
}

} // namespace

void HookLists::SetClassOrder(std::vector<std::string> first, std::vector<std::string> last) {
    m_runFirst = std::move(first);
    m_runLast = std::move(last);
}

int HookLists::RankOf(const Component& component) const {
    // The nearest class in the chain that is named decides, so a derived class inherits its base's
    // rank unless it is named itself.
    for (const ClassInfo* info = ClassInfo::Find(typeid(component)); info; info = info->Base()) {
        // Three names in m_runFirst get -3, -2 and -1, those in m_runLast get 1, 2 and so on, and
        // unnamed classes get 0 between them.
        if (const auto first = std::ranges::find(m_runFirst, info->Name); first != m_runFirst.end())
            return static_cast<int>(first - m_runFirst.end());
        if (const auto last = std::ranges::find(m_runLast, info->Name); last != m_runLast.end())
            return static_cast<int>(last - m_runLast.begin()) + 1;
    }
    return 0;
}

void HookLists::Admit(Component& component) {
    // With hooks 6 and listed hooks 2, this leaves 4: only the LateFrame list still lacks the
    // component.
    const uint8_t unlisted = component.m_hooks & ~component.m_listedHooks;
    if (component.m_started && unlisted == 0)
        return;
    const Entry entry{component, RankOf(component)};
    if (!component.m_started)
        InsertByRank(m_pendingStarts, entry);
    for (size_t hook = 0; hook < m_lists.size(); ++hook)
        if (unlisted & 1 << hook)
            m_lists[hook].Newcomers.push_back(entry);
    component.m_listedHooks = component.m_hooks;
}

void HookLists::StartPending() {
    // Those that the starts enable wait for the next round. The two lists trade places, and both keep their room.
    std::vector<Entry> starting = std::move(m_starting);
    while (!m_pendingStarts.empty()) {
        starting.swap(m_pendingStarts);
        for (const Entry& entry : starting) {
            // A component enabled twice before its start has two entries here; m_started lets only
            // the first one call OnStart.
            Component* component = entry.Target.Get();
            if (component && component->m_running && !std::exchange(component->m_started, true))
                component->CallHook(&Component::OnStart);
        }
        starting.clear();
    }
    m_starting = std::move(starting);
}

void HookLists::Run(FrameHook hook) {
    const auto index = static_cast<size_t>(hook);
    List& list = m_lists[index];

    // Starts run before the merge, so components that they enable still join this run.
    RunPendingStarts();
    for (const Entry& entry : list.Newcomers)
        InsertByRank(list.Entries, entry);
    list.Newcomers.clear();

    bool anyStopped = false;
    for (const Entry& entry : list.Entries) {
        RunPendingStarts();
        if (Component* component = entry.Target.Get(); component && component->m_running)
            component->CallHook(HookMethods[index]);
        else
            anyStopped = true;
    }

    if (anyStopped)
        std::erase_if(list.Entries, [&](const Entry& entry) {
            // Asked afresh, since a component may have been enabled again later in the run; it
            // then keeps its entry. For one that goes, the bit is cleared so that Admit can list
            // it again.
            Component* component = entry.Target.Get();
            if (component && !component->m_running)
                component->m_listedHooks &= ~(1 << index);
            return !component || !component->m_running;
        });
}

} // namespace Platform
