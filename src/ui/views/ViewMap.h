// The views of one HUD, by id. Their order decides the focus: it is that of their adding, except that a new view takes
// the place that was freed last.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Ref.h"

#include <vector>

namespace Orvo::Velmora {

class ViewController;

class ViewMap {
public:
    /// No living view may have the id yet.
    void Add(ObjectId id, ViewController& view);
    /// False when it was not there.
    bool Remove(const ViewController& view);
    Ref<ViewController> Find(ObjectId id) const;
    /// A copy, since almost anything done to a view may change the map.
    std::vector<Ref<ViewController>> Views() const;

private:
    struct Slot {
        ObjectId Id;
        Ref<ViewController> View;
    };

    std::vector<Slot> m_slots;
    std::vector<size_t> m_freed;
};

} // namespace Orvo::Velmora
