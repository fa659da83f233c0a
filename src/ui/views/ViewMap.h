// The views of one HUD, by id. Their order decides the focus: it is that of their adding, except that a new view takes
// the place that was freed last.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/reflect/Ref.h"

#include <array>
#include <span>
#include <vector>

namespace Orvo::Velmora {

class ViewController;

class ViewMap {
public:
    /// The living views at one moment. A HUD's usual number of them is held in place, so taking one allocates nothing.
    class Snapshot {
    public:
        static constexpr size_t InPlace = 32;

        void Add(const Ref<ViewController>& view) {
            if (m_count < InPlace)
                m_inPlace[m_count] = view;
            else if (m_count == InPlace)
                m_more.assign(m_inPlace.begin(), m_inPlace.end()), m_more.push_back(view);
            else
                m_more.push_back(view);
            ++m_count;
        }
        std::span<const Ref<ViewController>> Views() const {
            return m_count <= InPlace ? std::span<const Ref<ViewController>>(m_inPlace.data(), m_count)
                                      : std::span<const Ref<ViewController>>(m_more);
        }
        auto begin() const { return Views().begin(); }
        auto end() const { return Views().end(); }

    private:
        std::array<Ref<ViewController>, InPlace> m_inPlace;
        std::vector<Ref<ViewController>> m_more;
        size_t m_count = 0;
    };

    /// No living view may have the id yet.
    void Add(ObjectId id, ViewController& view);
    /// False when it was not there.
    bool Remove(const ViewController& view);
    Ref<ViewController> Find(ObjectId id) const;
    /// A copy, since almost anything done to a view may change the map.
    Snapshot Views() const;

private:
    struct Slot {
        ObjectId Id;
        Ref<ViewController> View;
    };

    std::vector<Slot> m_slots;
    std::vector<size_t> m_freed;
};

} // namespace Orvo::Velmora
