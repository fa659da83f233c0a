/*
 * Starts loads by key as queued operations, each polled until it gives an outcome, throws or is
 * told to wait by an empty optional. The bundles that a key needs are acquired first and passed to
 * the operation. Afterwards an instance or a scene holds them for as long as it lives, whereas a
 * plain asset load is held through its handle until that is released.
 */
#include "platform/assets/Addressables.h"

#include "platform/assets/AssetStore.h"
#include "platform/assets/delivery/CatalogList.h"
#include "platform/assets/delivery/ResourceManager.h"

namespace Platform {
namespace {

/// The bundles that must be mounted before the key can be loaded. There are none for content in a folder.
Operations BundlesFor(const std::string& key) {
    const Location location = Catalogs().LocateAsset(key);
    return location ? Resources().AcquireBundles({location}) : Operations();
}

Asset<DataAsset> LoadNow(const std::string& key, AssetType type) {
    if (key.empty())
        throw ContentError("A reference that names nothing cannot be loaded");
    Asset<DataAsset> asset = Assets().Load(key);
    if (!type.Accepts(*asset))
        throw ContentError(key + " is not a " + TypeName(*type.Id));
    return asset;
}

/// Whether a scene's load has got as far as it may.
bool HasArrived(const SceneOperation& load) {
    // The exception is thrown inside the polled operation, so the error of the scene's load
    // becomes that of the operation.
    if (!load.Error.empty())
        throw ContentError(load.Error);
    return load.IsDone || (!load.AllowActivation && load.Progress >= SceneOperation::HeldProgress);
}

} // namespace

OperationHandle SceneInstance::Activate() const {
    if (m_load)
        m_load->AllowActivation = true;
    return Loads().Start({}, [load = m_load]() -> Outcome {
        if (!load)
            throw ContentError("A scene that was not loaded cannot be activated");
        // An empty Result ends the wait as well, so that a scene that is gone does not keep the
        // operation open.
        return !load->Result || HasArrived(*load) ? NoResult : std::nullopt;
    });
}

OperationHandle Addressables::LoadAsset(std::string key, AssetType type) {
    const auto load = [key, type]() -> Outcome { return LoadNow(key, type); };
    return Loads().Start(BundlesFor(key), load, OperationQueue::Hold::UntilReleased);
}

InstanceHandle Addressables::Instantiate(std::string key, const Placement& placement) {
    const Operations bundles = BundlesFor(key);
    // Taken at the call, since a parent that dies later tests false just like one that was never
    // given. Only the former makes the operation end with an empty instance.
    const bool hasParent = placement.Parent.Identity() != ObjectHandle();
    return InstanceHandle(Loads().Start(bundles, [=]() -> Outcome {
        if (hasParent && !placement.Parent)
            return Ref<SceneObject>();
        const Asset<Template> original = LoadNow(key, AssetType::Of<Template>()).As<Template>();
        const Ref<SceneObject> instance = Platform::Instantiate(original->Root(), placement);
        Resources().HoldWhileAlive(instance.Identity(), bundles);
        return instance;
    }));
}

void Addressables::ReleaseInstance(Ref<SceneObject> instance) {
    Destroy(instance);
}

SceneHandle Addressables::LoadScene(std::string key, SceneLoadMode mode, bool activateOnLoad, int /*priority*/) {
    const Operations bundles = BundlesFor(key);
    // Asking at once saves a frame, when there is no bundle to wait for.
    std::shared_ptr<SceneOperation> load = bundles.empty() ? Scenes::Load(key, mode, activateOnLoad) : nullptr;
    return SceneHandle(Loads().Start(bundles, [=]() mutable -> Outcome {
        if (!load)
            load = Scenes::Load(key, mode, activateOnLoad);
        if (!HasArrived(*load))
            return std::nullopt;
        // Until here the captured copy of the bundles has kept them; from now on the scene does.
        Resources().HoldWhileAlive(load->Result.Identity(), bundles);
        return SceneInstance(load);
    }));
}

OperationHandle Addressables::UnloadScene(SceneHandle scene) {
    const auto begin = [scene] {
        // The scene is read before the release, after which the handle may no longer give it. A
        // load that failed has no scene, and counts as unloaded at once.
        const Ref<Scene> loaded = scene.Result().GetScene();
        scene.Release();
        return loaded ? Scenes::Unload(loaded) : std::make_shared<SceneOperation>(SceneOperation{.IsDone = true});
    };
    return Loads().Start({}, [scene, begin, unload = scene.IsDone() ? begin() : nullptr]() mutable -> Outcome {
        // Reached with no unload only when the scene was still loading at the call. Once begun,
        // `unload` is kept between polls, so that `begin` runs a single time.
        if (!unload && scene.IsDone())
            unload = begin();
        return unload && unload->IsDone ? NoResult : std::nullopt;
    });
}

int Addressables::LoadedBundleCount() {
    return Resources().LoadedBundleCount();
}

} // namespace Platform
