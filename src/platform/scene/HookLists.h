// For each frame hook, the running components that override it, in the order in which they are called.
// Internal to the platform.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Runtime.h"

namespace Platform {

class HookLists final : public Service {
public:
    void SetClassOrder(std::vector<std::string> first, std::vector<std::string> last);

    /// A component that has just been enabled. It drops out by itself once it is not.
    void Admit(Component& component);
    /// Asked before every component of every hook list, and nearly always with none waiting.
    void RunPendingStarts() {
        if (!m_pendingStarts.empty())
            StartPending();
    }
    void Run(FrameHook hook);

private:
    struct Entry {
        Ref<Component> Target;
        int Rank;
    };
    struct List {
        std::vector<Entry> Entries;
        std::vector<Entry> Newcomers; ///< They join between two runs, so that Entries holds still during one.
    };

    int RankOf(const Component& component) const;
    void StartPending();

    std::vector<std::string> m_runFirst;
    std::vector<std::string> m_runLast;
    std::array<List, static_cast<size_t>(FrameHook::Count)> m_lists;
    std::vector<Entry> m_pendingStarts;
    std::vector<Entry> m_starting; ///< Emptied, kept for its room.
};

} // namespace Platform
