/*
 * Holds the scenes, with the lasting one always at the front, and works through queued loads and
 * unloads once a frame. A load creates and fills a scene, and activation, which may be held back
 * for later frames, makes it run. Destruction has two stages: doomed objects are shut down in
 * DestroyDoomed, and their buried memory is released at its end.
 */
#include "platform/scene/SceneList.h"

#include "platform/assets/AssetStore.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectTree.h"
#include "platform/scene/Template.h"

namespace Platform {

SceneList::SceneList() {
    m_scenes.push_back(std::make_shared<Scene>("Lasting"));
    Lasting().Run();
}

Scene& SceneList::Active() const {
    if (m_active && m_active->IsRunning())
        return *m_active;
    // Searched from the latest scene backwards. Scenes whose activation is held do not count.
    for (Scene& scene : Dereferenced(m_scenes) | std::views::reverse)
        if (scene.IsRunning())
            return scene;
    return Lasting();
}

std::shared_ptr<SceneOperation> SceneList::QueueLoad(std::string address, SceneLoadMode mode, bool activate) {
    const auto operation = std::make_shared<SceneOperation>(SceneOperation{.AllowActivation = activate});
    m_requests.push_back({operation, std::move(address), mode});
    return operation;
}

std::shared_ptr<SceneOperation> SceneList::QueueUnload(Ref<Scene> scene) {
    const auto operation = std::make_shared<SceneOperation>(SceneOperation{.Result = scene});
    m_requests.push_back({operation});
    return operation;
}

void SceneList::RunRequests() {
    // Waking objects may queue further requests, which wait for the next frame.
    for (size_t i = 0, count = m_requests.size(); i < count; ++i)
        Advance(Request(m_requests[i]));
    std::erase_if(m_requests, [](const Request& request) { return request.Operation->IsDone; });
}

void SceneList::Advance(const Request& request) {
    SceneOperation& operation = *request.Operation;
    // Progress doubles as the mark that loading was tried: it goes from 0 to 0.9 here, so a held
    // load is not loaded again when later frames come back for its activation.
    if (request.Address && operation.Progress < SceneOperation::HeldProgress) {
        operation.Progress = SceneOperation::HeldProgress;
        try {
            operation.Result = Load(*request.Address);
        } catch (const std::exception& error) {
            operation.Error = error.what();
            Log::Error("The scene {} cannot be loaded: {}", *request.Address, operation.Error);
        }
    }
    // With no result, after a failed load or when the scene to unload has already gone, the
    // operation simply ends as done.
    if (operation.Result) {
        if (!request.Address)
            Unload(*operation.Result);
        else if (operation.AllowActivation)
            Activate(*operation.Result, request.Mode);
        else
            return;
    }
    operation.Progress = 1.0f;
    operation.IsDone = true;
}

Scene& SceneList::Load(std::string_view address) {
    const auto scene = std::make_shared<Scene>(Address::Parse(address).Name());
    // The scene joins the list only once it is filled, so a load that throws leaves the list
    // unchanged.
    ObjectTree::Populate(*scene, Assets().Load<Template>(address)->Root());
    return *m_scenes.emplace_back(scene);
}

void SceneList::Activate(Scene& scene, SceneLoadMode mode) {
    if (mode == SceneLoadMode::Single)
        for (const std::shared_ptr<Scene>& other : std::vector(m_scenes))
            if (other.get() != &scene)
                Unload(*other);
    if (mode == SceneLoadMode::Single || &Active() == &Lasting())
        m_active = scene;
    else
        m_active = Active();
    scene.Run();
}

void SceneList::Unload(Scene& scene) {
    if (&scene == &Lasting())
        return;
    scene.DestroyObjects();
    scene.Expire();
    // Burying also keeps the reference valid for the comparison in the next statement.
    Bury(scene.shared_from_this());
    std::erase_if(m_scenes, [&](const auto& loaded) { return loaded.get() == &scene; });
}

void SceneList::UnloadAll() {
    m_requests.clear();
    while (m_scenes.size() > 1)
        Unload(*m_scenes.back());
    Lasting().DestroyObjects();
    DestroyDoomed();
}

void SceneList::Doom(Component& component) {
    m_doomedComponents.emplace_back(component);
}

void SceneList::DestroyDoomed() {
    while (!m_doomedObjects.empty() || !m_doomedComponents.empty()) {
        // Each list is swapped out before it is worked through, since shutting down may doom more.
        // The outer loop repeats until nothing is added.
        for (const Ref<Component> component : std::exchange(m_doomedComponents, {}))
            if (component)
                component->DestroyNow();
        SceneObject::DestroyTogether(std::exchange(m_doomedObjects, {}));
    }
    while (!m_buried.empty())
        std::exchange(m_buried, {});
}

} // namespace Platform
