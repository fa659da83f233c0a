/*
 * Gives each object a slot in a global table of generation counters, and turns type information
 * into readable names. Construction takes a slot from the pool and advances its counter, and the
 * object's handle keeps both numbers. A handle counts as alive while the table still shows its
 * generation, so the destructor advances the counter before it hands the slot back. The pool's
 * lock covers taking, returning and counting, while the test for being alive reads the table
 * without it.
 */
#include "platform/reflect/Object.h"

#include "platform/reflect/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string_view>

namespace Platform {

uint32_t Detail::Generations[MaxObjects];

namespace {

/// Hands out the slots of the generation table. The bake makes objects on several threads.
class SlotPool {
public:
    ObjectHandle Take() {
        const std::scoped_lock lock(m_mutex);
        // Slot 0 is never handed out, so at most MaxObjects - 1 objects can exist at once.
        if (m_freeCount == 0 && m_used + 1 == Detail::MaxObjects)
            throw std::length_error("too many objects");
        const uint32_t slot = m_freeCount > 0 ? m_free[--m_freeCount] : ++m_used;
        // A fresh slot goes from 0 to 1 here, to 2 when its object expires, and to 3 for the next
        // object, so a handle of generation 1 no longer matches.
        return {slot, ++Detail::Generations[slot]};
    }

    void Return(uint32_t slot) {
        const std::scoped_lock lock(m_mutex);
        m_free[m_freeCount++] = slot;
    }

    int LiveCount() {
        const std::scoped_lock lock(m_mutex);
        return static_cast<int>(m_used - m_freeCount);
    }

private:
    std::mutex m_mutex;
    uint32_t m_used = 0;
    uint32_t m_freeCount = 0;
    uint32_t m_free[Detail::MaxObjects] = {};
};

// Constant-initialised, so that an object with static storage may be made or ended at any time.
constinit SlotPool slots;

} // namespace

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    const std::string_view qualified = name ? name.get() : type.name();
    // The search starts at the first '<' and goes backwards, so qualifiers inside template
    // arguments are passed over: A::B<C::D> gives B<C::D>.
    const size_t lastQualifier = qualified.rfind("::", qualified.find('<'));
    return std::string(qualified.substr(lastQualifier == qualified.npos ? 0 : lastQualifier + 2));
}

std::string FullTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void ThrowMissingReference(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    // Ref passes the type of a pointer, because typeid does not accept an incomplete class.
    std::erase(name, '*');
    throw MissingReference("missing reference to " + name);
}

Object::Object() : m_identity(slots.Take()) {}

Object::~Object() {
    // This comes first because another thread may take the slot, and advance the same counter, as
    // soon as it is returned.
    Expire();
    slots.Return(m_identity.Slot);
}

const ClassInfo& Object::Class() const {
    return ClassInfo::Get(typeid(*this));
}

int Object::LiveCount() {
    return slots.LiveCount();
}

void Object::Expire() {
    // Makes a second call do nothing, such as the destructor's after an earlier Expire.
    if (IsAlive())
        ++Detail::Generations[m_identity.Slot];
}

} // namespace Platform
