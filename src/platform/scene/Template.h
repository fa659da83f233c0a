// An inert tree of scene objects, to be instantiated by cloning.
#pragma once

#include "platform/reflect/Asset.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// Where a new instance goes. What is not given stays as the template has it, relative to the parent.
struct Placement {
    Ref<SceneObject> Parent; ///< None: the root of the active scene.
    std::optional<Vec3> WorldPosition;
    std::optional<Quat> WorldRotation;
};

/// Copies a live or inert tree with its described fields. References within the tree point into the copy. The copy's
/// components wake before this returns.
Ref<SceneObject> Instantiate(const SceneObject& original, const Placement& placement = {});

/// Its components never wake, and can be inspected and called. Instances outlive it.
class Template final : public Resource, public ComponentQueries<Template> {
public:
    explicit Template(std::shared_ptr<SceneObject> root) : m_root(std::move(root)) {}

    SceneObject& Root() const { return *m_root; }
    SceneObject& Owner() const { return *m_root; }

    Ref<SceneObject> Instantiate(Ref<SceneObject> parent = nullptr) const {
        return Platform::Instantiate(*m_root, {.Parent = parent});
    }
    Ref<SceneObject> Instantiate(const Vec3& position, const Quat& rotation, Ref<SceneObject> parent = nullptr) const {
        return Platform::Instantiate(*m_root, {parent, position, rotation});
    }

private:
    std::shared_ptr<SceneObject> m_root;
};

} // namespace Platform
