/*
 * Walks objects and shows their components to a visitor that knows the wanted type, so this code
 * needs no templates. A true from the visitor passes up through Own, Down and Among and ends the
 * whole walk.
 */
#include "platform/scene/ComponentQueries.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneList.h"

namespace Platform::Detail {
namespace {

/// Each method returns true when the visitor has asked to stop.
struct Search {
    bool Own(const SceneObject& object) const {
        return std::ranges::any_of(object.Components(), [&](Component& component) { return Visit(component, State); });
    }

    // The object itself is not tested for activity; Among tests each child before it descends, so
    // an inactive child hides its whole subtree.
    bool Down(const SceneObject& object) const { return Own(object) || Among(object.Children()); }

    bool Among(const auto& objects) const {
        for (const SceneObject& object : objects)
            if ((IncludeInactive || object.IsActiveSelf()) && Down(object))
                return true;
        return false;
    }

    bool Up(const SceneObject& object) const {
        if (Own(object))
            return true;
        // An inactive parent is passed over, but the climb goes on: with an inactive parent and an
        // active grandparent, the grandparent's components are still shown.
        for (Ref<SceneObject> parent = object.Parent(); parent; parent = parent->Parent())
            if ((IncludeInactive || parent->IsActiveSelf()) && Own(*parent))
                return true;
        return false;
    }

    bool Everywhere() const {
        // Scenes that are not running are left out even when IncludeInactive is set.
        return std::ranges::any_of(Runtime::Use<SceneList>().All(),
                                   [&](const auto& scene) { return scene->IsRunning() && Among(scene->Roots()); });
    }

    bool IncludeInactive;
    void* State;
    bool (*Visit)(Object&, void*);
};

} // namespace

void SearchComponents(const SceneObject* from, SearchScope scope, bool includeInactive, void* state,
                      bool (*visit)(Object& component, void* state)) {
    const Search search{includeInactive, state, visit};
    switch (scope) {
    // The result is dropped here, as the visitor keeps its finds in `state`.
    case SearchScope::Self: search.Own(*from); break;
    case SearchScope::Children: search.Down(*from); break;
    case SearchScope::Parents: search.Up(*from); break;
    case SearchScope::Everywhere: search.Everywhere(); break;
    }
}

} // namespace Platform::Detail
