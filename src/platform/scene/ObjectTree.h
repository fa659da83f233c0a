// Builds and copies trees of scene objects without waking them. Internal to the platform.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

struct Placement;

class ObjectTree {
public:
    /// An inert copy with its described fields. OnLoaded has not run on it.
    static std::shared_ptr<SceneObject> Copy(const SceneObject& original);
    /// Calls OnLoaded on every component.
    static void NotifyLoaded(const SceneObject& root);

    static Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement);
    /// Makes copies of the children of `contents` the roots of a scene that is not running yet.
    static void Populate(Scene& scene, const SceneObject& contents);

    static void AddChild(SceneObject& parent, std::shared_ptr<SceneObject> child);
    static void Remove(SceneObject& child);
    static void Remove(Component& component);

private:
    static std::shared_ptr<SceneObject> CopyStructure(const SceneObject& original, CloneMap& map);
};

} // namespace Platform
