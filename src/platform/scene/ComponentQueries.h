// Finding components by class, base or interface. Scene objects, transforms and components all answer these.
#pragma once

#include "platform/reflect/Ref.h"

#include <concepts>
#include <vector>

namespace Platform {

class SceneObject;

namespace Detail {

enum class SearchScope { Self, Children, Parents, Everywhere };

/// Shows components to `visit` in a stable order (own ones first, then depth first), until it returns true.
void SearchComponents(const SceneObject* from, SearchScope scope, bool includeInactive, void* state,
                      bool (*visit)(Object& component, void* state));

template<class T>
Ref<T> FirstComponent(const SceneObject* from, SearchScope scope, bool includeInactive) {
    T* found = nullptr;
    SearchComponents(from, scope, includeInactive, &found, [](Object& component, void* state) {
        return (*static_cast<T**>(state) = dynamic_cast<T*>(&component)) != nullptr;
    });
    return found;
}

template<class T>
std::vector<Ref<T>> AllComponents(const SceneObject* from, SearchScope scope, bool includeInactive) {
    std::vector<Ref<T>> found;
    SearchComponents(from, scope, includeInactive, &found, [](Object& component, void* state) {
        if (T* match = dynamic_cast<T*>(&component))
            static_cast<std::vector<Ref<T>>*>(state)->emplace_back(match);
        return false;
    });
    return found;
}

/// In the same order as AllComponents. The visit must neither add nor remove components or objects.
template<class T, class Visit>
void ForEachComponent(const SceneObject* from, SearchScope scope, bool includeInactive, Visit& visit) {
    SearchComponents(from, scope, includeInactive, &visit, [](Object& component, void* state) {
        if (T* match = dynamic_cast<T*>(&component))
            (*static_cast<Visit*>(state))(*match);
        return false;
    });
}

} // namespace Detail

/// The searches through children and parents begin with the object itself, whether it is active or not.
template<class Derived>
class ComponentQueries {
    using enum Detail::SearchScope;

public:
    template<class T>
    Ref<T> GetComponent() const {
        return Detail::FirstComponent<T>(Start(), Self, true);
    }
    template<class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Detail::FirstComponent<T>(Start(), Children, includeInactive);
    }
    template<class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Detail::FirstComponent<T>(Start(), Parents, includeInactive);
    }
    template<class T>
    std::vector<Ref<T>> GetComponents() const {
        return Detail::AllComponents<T>(Start(), Self, true);
    }
    template<class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return Detail::AllComponents<T>(Start(), Children, includeInactive);
    }
    /// Those that GetComponentsInChildren finds, shown one by one without a list, so that this allocates nothing.
    template<class T>
    void ForEachComponentInChildren(bool includeInactive, std::invocable<T&> auto visit) const {
        Detail::ForEachComponent<T>(Start(), Children, includeInactive, visit);
    }
    template<class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return Detail::AllComponents<T>(Start(), Parents, includeInactive);
    }

private:
    const SceneObject* Start() const { return &static_cast<const Derived*>(this)->Owner(); }
};

/// These search every loaded scene, in the order of loading.
template<class T>
Ref<T> FindComponent(bool includeInactive = false) {
    return Detail::FirstComponent<T>(nullptr, Detail::SearchScope::Everywhere, includeInactive);
}
template<class T>
std::vector<Ref<T>> FindComponents(bool includeInactive = false) {
    return Detail::AllComponents<T>(nullptr, Detail::SearchScope::Everywhere, includeInactive);
}

} // namespace Platform
