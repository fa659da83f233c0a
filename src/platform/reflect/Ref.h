// A weak handle to an Object, or to an interface that an Object implements.
#pragma once

#include "platform/reflect/Object.h"

#include <concepts>
#include <cstddef>
#include <functional>

namespace Platform {

/// None once its target is destroyed; following an empty one throws MissingReference. Two handles are equal when they
/// were made from the same object, also after its end, so a Ref can key a map. T may be incomplete where it is stored.
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_identity(IdentityOf(target)) {}
    template<class U>
        requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
    Ref(U& target) : m_target(&target), m_identity(target.Identity()) {}
    template<class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : m_target(other.Get()), m_identity(other.Identity()) {}

    /// The target, or null.
    T* Get() const { return m_identity.IsAlive() ? m_target : nullptr; }
    explicit operator bool() const { return m_identity.IsAlive(); }
    T* operator->() const {
        if (!m_identity.IsAlive()) [[unlikely]]
            ThrowMissingReference(typeid(T*));
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    /// The same target as another class or interface; none when it is not one.
    template<class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// Keeps the target's memory valid past its destruction, for as long as the result is held.
    std::shared_ptr<T> Pin() const {
        T* target = operator->();
        return std::shared_ptr<T>(dynamic_cast<const Object*>(target)->shared_from_this(), target);
    }

    ObjectHandle Identity() const { return m_identity; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref; }
    friend bool operator==(const Ref& ref, const T* target) { return ref.Get() == target; }
    template<class U>
    bool operator==(const Ref<U>& other) const {
        return m_identity == other.Identity();
    }
    bool operator<(const Ref& other) const { return m_identity < other.m_identity; }

private:
    static ObjectHandle IdentityOf(T* target) {
        const auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Identity() : ObjectHandle{};
    }

    T* m_target = nullptr;
    ObjectHandle m_identity;
};

} // namespace Platform

template<class T>
struct std::hash<Platform::Ref<T>> {
    size_t operator()(const Platform::Ref<T>& ref) const noexcept { return ref.Identity().Slot; }
};
