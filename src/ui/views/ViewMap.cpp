/*
 * Keeps views in slots that are emptied and reused but never erased, so the indexes in m_freed
 * stay valid and the other views keep their places.
 */
#include "ui/views/ViewMap.h"

#include "ui/views/ViewController.h"

namespace Orvo::Velmora {

void ViewMap::Add(ObjectId id, ViewController& view) {
    if (m_freed.empty()) {
        m_slots.push_back({id, view});
    } else {
        // With views in slots 0, 1 and 2, removing those in 0 and then 2 sends the next view to
        // slot 2 and the one after it to slot 0.
        m_slots[m_freed.back()] = {id, view};
        m_freed.pop_back();
    }
}

bool ViewMap::Remove(const ViewController& view) {
    const auto slot = std::ranges::find_if(m_slots, [&](const Slot& taken) { return taken.View == &view; });
    if (slot == m_slots.end())
        return false;
    *slot = {};
    m_freed.push_back(static_cast<size_t>(slot - m_slots.begin()));
    return true;
}

Ref<ViewController> ViewMap::Find(ObjectId id) const {
    for (const Slot& slot : m_slots)
        if (slot.View && slot.Id == id)
            return slot.View;
    return nullptr;
}

ViewMap::Snapshot ViewMap::Views() const {
    Snapshot views;
    for (const Slot& slot : m_slots)
        if (slot.View)
            views.Add(slot.View);
    return views;
}

} // namespace Orvo::Velmora
