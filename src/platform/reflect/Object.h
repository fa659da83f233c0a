// The base of everything that can be referred to weakly: scene objects, components, assets, signal receivers.
// Each object holds a slot in one table of generations. Its end advances the generation, which empties every Ref.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Platform {

class ClassInfo;

/// Thrown on following an empty Ref or Asset. The frame loop logs it with the object's path and goes on.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const std::type_info& pointerType);

/// A type's name without its namespaces, for messages.
std::string TypeName(const std::type_info& type);
/// With its namespaces: "Orvo::Velmora::OnlineSystem".
std::string FullTypeName(const std::type_info& type);

namespace Detail {
inline constexpr uint32_t MaxObjects = 1 << 21;
extern uint32_t Generations[MaxObjects];
} // namespace Detail

/// The identity of an object. It stays comparable after the object has gone, and is never given out again.
struct ObjectHandle {
    uint32_t Slot = 0;
    uint32_t Generation = 1; ///< Slot 0 stays at generation 0, so a default handle is never alive.

    bool IsAlive() const { return Detail::Generations[Slot] == Generation; }
    auto operator<=>(const ObjectHandle&) const = default;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    /// A copy is another object, with its own identity.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }

    ObjectHandle Identity() const { return m_identity; }
    /// False for a destroyed object that is still pinned.
    bool IsAlive() const { return m_identity.IsAlive(); }
    /// Unique among live objects.
    int InstanceId() const { return static_cast<int>(m_identity.Slot); }

    /// The description of the dynamic class. Throws when there is none.
    const ClassInfo& Class() const;

    template<class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    template<class T>
    bool IsExactly() const {
        return typeid(*this) == typeid(T);
    }

    /// How many objects exist, pinned ones included.
    static int LiveCount();

protected:
    /// Empties every Ref to this object ahead of its destructor.
    void Expire();

private:
    ObjectHandle m_identity;
};

} // namespace Platform
