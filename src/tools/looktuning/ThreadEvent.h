// A list of callbacks that one thread raises while another subscribes and unsubscribes. Raising calls a copy of the
// list taken under the lock, so a callback may unsubscribe itself, and no lock is held while callbacks run.
#pragma once

#include "core/Namespaces.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Orvo::VKZ {

template<class... Args>
class ThreadEvent {
public:
    using Callback = std::function<void(Args...)>;

    /// The key (usually the subscriber) is what Unsubscribe takes.
    void Subscribe(const void* key, Callback callback) {
        const std::scoped_lock lock(m_mutex);
        m_callbacks.push_back({key, std::make_shared<Callback>(std::move(callback))});
    }
    void Unsubscribe(const void* key) {
        const std::scoped_lock lock(m_mutex);
        std::erase_if(m_callbacks, [key](const Entry& entry) { return entry.Key == key; });
    }
    bool HasListeners() const {
        const std::scoped_lock lock(m_mutex);
        return !m_callbacks.empty();
    }
    void Raise(Args... args) const {
        std::vector<Entry> callbacks;
        {
            const std::scoped_lock lock(m_mutex);
            callbacks = m_callbacks;
        }
        for (const Entry& entry : callbacks)
            (*entry.Function)(args...);
    }

private:
    struct Entry {
        const void* Key;
        std::shared_ptr<Callback> Function;
    };

    mutable std::mutex m_mutex;
    std::vector<Entry> m_callbacks;
};

} // namespace Orvo::VKZ
