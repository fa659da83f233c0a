/*
 * Makes live objects by cloning an original in separate passes. CopyStructure builds the whole
 * tree and notes each original with its twin in a CloneMap, Copy then fills the fields with the
 * help of that map, and NotifyLoaded lets the components check themselves. Only after that is the
 * copy linked into a scene, so an exception from OnLoaded leaves the scene as it was.
 */
#include "platform/scene/ObjectTree.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

namespace Platform {

REFLECT(Template, Resource) {}

Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement) {
    return ObjectTree::Instantiate(original, placement);
}

std::shared_ptr<SceneObject> ObjectTree::CopyStructure(const SceneObject& original, CloneMap& map) {
    const auto copy = std::make_shared<SceneObject>(original.Name());
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    const Transform& pose = original.GetTransform();
    copy->GetTransform().SetLocalPose(pose.LocalPosition(), pose.LocalRotation());
    copy->GetTransform().SetLocalScale(pose.LocalScale());
    // Objects, transforms and components are all entered, as a field may refer to any of them.
    map[&original] = copy.get();
    map[&pose] = &copy->GetTransform();

    for (const Component& component : original.Components()) {
        Component& twin = *copy->AddComponent(component.Class());
        // Written directly, since SetEnabled could run hooks on a half-built copy.
        twin.m_enabled = component.m_enabled;
        map[&component] = &twin;
    }
    for (const SceneObject& child : original.Children())
        AddChild(*copy, CopyStructure(child, map));
    return copy;
}

std::shared_ptr<SceneObject> ObjectTree::Copy(const SceneObject& original) {
    CloneMap map;
    const std::shared_ptr<SceneObject> copy = CopyStructure(original, map);
    // Needs the finished map, because a field may refer to a component that comes later in the
    // tree. Inactive objects are included, or their copies would keep default fields.
    for (const Ref<Component> component : original.GetComponentsInChildren<Component>(true)) {
        const Instance source = Instance::Of(*component);
        source.Class->CopyFields(Instance::Of(*map[component.Get()]).Address, source.Address, map);
    }
    return copy;
}

void ObjectTree::NotifyLoaded(const SceneObject& root) {
    for (const Ref<Component> component : root.GetComponentsInChildren<Component>(true)) {
        try {
            component->OnLoaded();
        } catch (const std::exception& error) {
            // Adds the component's path and class, which the original message may lack.
            throw DataError(component->Describe() + ": " + error.what());
        }
    }
}

Ref<SceneObject> ObjectTree::Instantiate(const SceneObject& original, const Placement& placement) {
    const std::shared_ptr<SceneObject> copy = Copy(original);
    NotifyLoaded(*copy);
    copy->Link(copy, placement.Parent.Get(), &Scenes::Active());
    // World values are applied after linking, so that they hold under the new parent.
    if (placement.WorldPosition)
        copy->GetTransform().SetPosition(*placement.WorldPosition);
    if (placement.WorldRotation)
        copy->GetTransform().SetRotation(*placement.WorldRotation);
    // Comes last, so that whatever it sets off finds the object linked and in place.
    copy->RefreshActivity();
    return *copy;
}

void ObjectTree::Populate(Scene& scene, const SceneObject& contents) {
    const std::shared_ptr<SceneObject> copy = Copy(contents);
    NotifyLoaded(*copy);
    // The copied root is only a container: its children become the scene's roots and it is
    // dropped. The exchange empties its list first, so that linking cannot disturb the loop.
    for (const std::shared_ptr<SceneObject>& root : std::exchange(copy->m_children, {}))
        root->Link(root, nullptr, &scene);
}

void ObjectTree::AddChild(SceneObject& parent, std::shared_ptr<SceneObject> child) {
    child->Link(child, &parent, nullptr);
}

void ObjectTree::Remove(SceneObject& child) {
    child.Unlink();
}

// Only drops the owner's pointer; unlike Component::DestroyNow, it calls neither OnDisable nor
// OnDestroy.
void ObjectTree::Remove(Component& component) {
    std::erase_if(component.Owner().m_components, [&](const auto& candidate) { return candidate.get() == &component; });
}

} // namespace Platform
