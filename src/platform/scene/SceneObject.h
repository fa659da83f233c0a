// A node of a scene's tree: a name, a pose, ordered children and ordered components.
// A scene owns its root objects and an object its children and components; everything else points at them with Ref.
#pragma once

#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

#include <ranges>
#include <string>
#include <string_view>

namespace Platform {

class Component;
class Scene;

/// The items of a list of owning pointers, as plain references. The list must not change while this is walked.
template<class T>
auto Dereferenced(const std::vector<std::shared_ptr<T>>& items) {
    return items | std::views::transform([](const std::shared_ptr<T>& item) -> T& { return *item; });
}

class SceneObject final : public Object, public ComponentQueries<SceneObject> {
public:
    /// An empty, active object under `parent`, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = nullptr);
    /// The first active object of that name in the loaded scenes.
    static Ref<SceneObject> FindByName(std::string_view name);

    /// An inert object that belongs to no scene, as in a template. Game code uses Create.
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;

    SceneObject& Owner() const { return const_cast<SceneObject&>(*this); }
    Transform& GetTransform() const { return m_transform; }
    /// Null for the objects of a template.
    Scene* GetScene() const;

    int GetLayer() const { return m_layer; }
    /// Components hear of a change through OnLayerChanged.
    void SetLayer(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    /// True when this object and all its parents are active, in a running scene.
    bool IsActive() const { return m_active; }
    void SetActive(bool active);

    Ref<SceneObject> Parent() const { return m_parent; }
    SceneObject& Root() const;
    /// With no parent, the object becomes a root of its present scene.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    /// Also true for the object itself.
    bool IsWithin(const SceneObject& ancestor) const;
    int SiblingIndex() const;
    /// An index past the end means the last place.
    void SetSiblingIndex(int index);

    int ChildCount() const { return static_cast<int>(m_children.size()); }
    SceneObject& Child(int index) const { return *m_children.at(static_cast<size_t>(index)); }
    auto Children() const { return Dereferenced(m_children); }
    /// A direct child by name, or a descendant by a path of names.
    Ref<SceneObject> FindChild(std::string_view path) const;

    auto Components() const { return Dereferenced(m_components); }

    /// On an active object the component wakes before this returns, and after `prepare` has filled it in.
    template<class T>
    Ref<T> AddComponent(auto prepare) {
        const auto component = std::make_shared<T>();
        Attach(component, T::template HooksOf<T>());
        prepare(*component);
        Launch(*component);
        return *component;
    }
    template<class T>
    Ref<T> AddComponent() {
        return AddComponent<T>([](T&) {});
    }
    Ref<Component> AddComponent(const ClassInfo& componentClass);

    /// Moves the object's whole tree out of its scene, so that no scene change destroys it.
    void SurviveSceneChanges();

    /// At the end of the frame, with the children. Asking twice is harmless.
    void Destroy();
    /// At once. The memory stays valid until the end of the frame, so a component may do this to its own object.
    void DestroyNow();
    /// Destruction has been asked for, of this object or of a parent.
    bool IsDoomed() const;

private:
    friend class Component;
    friend class ObjectTree;
    friend class Scene;
    friend class SceneList;
    friend class Transform;

    void Attach(std::shared_ptr<Component> component, uint8_t hooks);
    void Launch(Component& component);
    void Link(std::shared_ptr<SceneObject> self, SceneObject* parent, Scene* scene);
    std::shared_ptr<SceneObject> Unlink();
    std::vector<std::shared_ptr<SceneObject>>* Siblings() const;
    void RefreshActivity();
    void SpreadActivity(bool parentActive, std::vector<Ref<Component>>& changed);
    static void FollowActivity(const std::vector<Ref<Component>>& components);
    void CollectComponents(std::vector<Ref<Component>>& components) const;
    void ShutDownTree();
    void ExpireTree();
    /// Takes the objects down together: none of them is gone before all have run OnDisable and OnDestroy.
    static void DestroyTogether(const std::vector<Ref<SceneObject>>& objects);

    std::string m_name;
    mutable Transform m_transform{*this};
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; ///< Set on root objects only.
    std::vector<std::shared_ptr<SceneObject>> m_children;
    std::vector<std::shared_ptr<Component>> m_components;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_active = false;
    bool m_doomed = false;
    bool m_dying = false;
};

/// Destroys the object at the end of the frame; does nothing for none.
inline void Destroy(Ref<SceneObject> object) {
    if (object)
        object->Destroy();
}

} // namespace Platform
