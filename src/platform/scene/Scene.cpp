/*
 * Starts and empties a scene, and offers the public scene functions as thin calls to the SceneList
 * service. A scene is filled while it is not running; Run then activates its whole content in one
 * go.
 */
#include "platform/scene/Scene.h"

#include "platform/assets/AssetStore.h"
#include "platform/scene/SceneList.h"

namespace Platform {
namespace {

SceneList& List() {
    return Runtime::Use<SceneList>();
}

} // namespace

void Scene::Run() {
    m_running = true;
    std::vector<Ref<Component>> woken;
    // All roots are marked active and their components gathered before any hook runs, so that
    // waking covers the scene as a whole.
    for (SceneObject& root : Roots())
        root.SpreadActivity(true, woken);
    SceneObject::FollowActivity(woken);
}

void Scene::DestroyObjects() {
    // Cleared first, so that root objects made here during the destruction stay inactive.
    m_running = false;
    // A component may make further objects while it is being destroyed.
    while (!m_roots.empty()) {
        const auto roots = Roots();
        // The roots are copied into a list of references, because destroying them removes them
        // from m_roots.
        SceneObject::DestroyTogether({roots.begin(), roots.end()});
    }
}

std::shared_ptr<SceneOperation> Scenes::Load(std::string address, SceneLoadMode mode, bool activate) {
    return List().QueueLoad(std::move(address), mode, activate);
}

std::shared_ptr<SceneOperation> Scenes::Unload(Ref<Scene> scene) {
    return List().QueueUnload(scene);
}

Ref<Scene> Scenes::LoadNow(std::string_view address, SceneLoadMode mode) {
    Scene& scene = List().Load(address);
    List().Activate(scene, mode);
    return scene;
}

Ref<Scene> Scenes::Find(std::string_view name) {
    const std::string wanted = Address::Parse(name).Name();
    for (Scene& scene : Dereferenced(List().All()))
        if (scene.Name() == wanted)
            return scene;
    return nullptr;
}

std::vector<Ref<Scene>> Scenes::All() {
    const auto scenes = Dereferenced(List().All());
    return {scenes.begin(), scenes.end()};
}

Scene& Scenes::Active() {
    return List().Active();
}

void Scenes::SetActive(Ref<Scene> scene) {
    List().SetActive(*scene);
}

} // namespace Platform
