// Owns the loaded scenes, carries out their loads and unloads, and destroys what is doomed. Internal to the platform.
#pragma once

#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

namespace Platform {

class SceneList final : public Service {
public:
    SceneList();

    const std::vector<std::shared_ptr<Scene>>& All() const { return m_scenes; }
    /// Holds the objects that survive scene changes.
    Scene& Lasting() const { return *m_scenes.front(); }
    /// When the chosen scene has gone, the latest one that runs.
    Scene& Active() const;
    void SetActive(Ref<Scene> scene) { m_active = scene; }

    std::shared_ptr<SceneOperation> QueueLoad(std::string address, SceneLoadMode mode, bool activate);
    std::shared_ptr<SceneOperation> QueueUnload(Ref<Scene> scene);
    void RunRequests();

    Scene& Load(std::string_view address);
    void Activate(Scene& scene, SceneLoadMode mode);
    void UnloadAll();

    void Doom(SceneObject& object) { m_doomedObjects.emplace_back(object); }
    void Doom(Component& component);
    /// Keeps a destroyed object's memory until the frame ends, since its code may still be on the call stack.
    void Bury(std::shared_ptr<Object> object) { m_buried.push_back(std::move(object)); }
    void DestroyDoomed();

private:
    struct Request {
        std::shared_ptr<SceneOperation> Operation;
        std::optional<std::string> Address; ///< None for an unload.
        SceneLoadMode Mode = SceneLoadMode::Additive;
    };

    void Advance(const Request& request);
    void Unload(Scene& scene);

    std::vector<std::shared_ptr<Scene>> m_scenes;
    Ref<Scene> m_active;
    std::vector<Request> m_requests;
    std::vector<Ref<SceneObject>> m_doomedObjects;
    std::vector<Ref<Component>> m_doomedComponents;
    std::vector<std::shared_ptr<Object>> m_buried;
};

} // namespace Platform
