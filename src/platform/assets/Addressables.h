// Loads content by key, wherever it is: in a mounted folder, in a shipped bundle, or in a bundle that has to be
// downloaded first. Content that is on the device loads in the next frame, in the order asked, whatever any thread is
// doing. Catalogs and downloads are in delivery/; docs/content.md describes the whole.
#pragma once

#include "platform/assets/AssetReference.h"
#include "platform/scene/Scene.h"

namespace Platform {

/// A loaded scene, whose activation may still be held. Empty when the load failed.
class SceneInstance {
public:
    SceneInstance() = default;
    explicit SceneInstance(std::shared_ptr<SceneOperation> load) : m_load(std::move(load)) {}

    Ref<Scene> GetScene() const { return m_load ? m_load->Result : nullptr; }
    /// Lets the scene wake. The operation ends when it has.
    OperationHandle Activate() const;

private:
    std::shared_ptr<SceneOperation> m_load;
};

using SceneHandle = AsyncHandle<SceneInstance>;

namespace Addressables {

OperationHandle LoadAsset(std::string key, AssetType type);
template<class T>
AsyncHandle<Asset<T>> LoadAsset(std::string key) {
    return AsyncHandle<Asset<T>>(LoadAsset(std::move(key), AssetType::Of<T>()));
}

/// The instance holds its bundle until it is destroyed, in whatever way.
InstanceHandle Instantiate(std::string key, const Placement& placement = {});
/// Destroys it at the end of the frame.
void ReleaseInstance(Ref<SceneObject> instance);

/// Ends when the scene runs or, without `activateOnLoad`, when it is ready to. A scene is loaded within one frame, so
/// no load is ever slowed by another, whatever their priorities.
SceneHandle LoadScene(std::string key, SceneLoadMode mode, bool activateOnLoad = true, int priority = 100);
/// Releases the handle too. A scene that is still loading is unloaded once it has arrived.
OperationHandle UnloadScene(SceneHandle scene);

/// How many downloaded bundles are in use. The shipped ones are open for the whole run, and are not counted.
int LoadedBundleCount();

} // namespace Addressables
} // namespace Platform
