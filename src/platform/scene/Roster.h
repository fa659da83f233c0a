// The components that a service updates, in the order in which they joined.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

/// Members may join, leave and be destroyed while the roster is being gone through.
template<std::derived_from<Component> T>
class Roster {
public:
    void Add(T& member) { m_members.emplace_back(member); }
    void Remove(const T& member) {
        for (Ref<T>& entry : m_members)
            if (entry == &member)
                entry = nullptr;
    }

    /// As with the frame hooks, an exception is logged with the member's path and the others still have their turn.
    void ForEach(auto visit) {
        std::erase(m_members, nullptr);
        for (size_t i = 0; i < m_members.size(); ++i) {
            T* member = m_members[i].Get();
            try {
                if (member)
                    visit(*member);
            } catch (const std::exception& error) {
                Log::Error("{0}: {1}", member->Describe(), error.what());
            }
        }
    }

private:
    std::vector<Ref<T>> m_members;
};

} // namespace Platform
