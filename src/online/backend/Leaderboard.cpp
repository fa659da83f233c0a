/*
 * Serves a leaderboard page to a list in page order; an absent list reads as empty, and an id is
 * found by scanning the entries.
 */
#include "online/backend/Leaderboard.h"

namespace Orvo::Velmora {

ObjectId Leaderboard::Entry::GetId() const {
    if (!m_id)
        m_id = ObjectId(Id);
    return *m_id;
}

std::vector<Asset<IModel>> Leaderboard::GetAllItems() const {
    if (!Entries)
        return {};
    return {Entries->begin(), Entries->end()};
}

Asset<IModel> Leaderboard::GetById(ObjectId id) const {
    if (Entries)
        for (const std::shared_ptr<Entry>& entry : *Entries)
            if (entry->GetId() == id)
                return entry;
    return nullptr;
}

} // namespace Orvo::Velmora
