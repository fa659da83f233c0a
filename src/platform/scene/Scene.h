// Loaded scenes. Loads and unloads are carried out at the start of a later frame, in the order asked.
#pragma once

#include "platform/scene/SceneObject.h"
#include "platform/scene/Step.h"

namespace Platform {

class Scene final : public Object {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}

    /// The last part of the address that it was loaded from.
    const std::string& Name() const { return m_name; }
    /// False while its activation is held, when nothing in it has woken.
    bool IsRunning() const { return m_running; }
    auto Roots() const { return Dereferenced(m_roots); }

private:
    friend class ObjectTree;
    friend class SceneList;
    friend class SceneObject;

    void Run();
    void DestroyObjects();

    std::string m_name;
    std::vector<std::shared_ptr<SceneObject>> m_roots;
    bool m_running = false;
};

/// A scene's load or unload in progress.
struct SceneOperation {
    /// Where the progress of a load stops for as long as its activation is held.
    static constexpr float HeldProgress = 0.9f;

    bool AllowActivation = true;
    float Progress = 0.0f;
    bool IsDone = false;
    std::string Error; ///< Of a failed load, which is logged and counts as done.
    Ref<Scene> Result;
};

enum class SceneLoadMode { Single, Additive };

namespace Scenes {

/// A Single load unloads every other scene when it activates, and becomes the active scene.
std::shared_ptr<SceneOperation> Load(std::string address, SceneLoadMode mode, bool activate = true);
std::shared_ptr<SceneOperation> Unload(Ref<Scene> scene);

/// At once, for the first scene and for tools. Throws DataError.
Ref<Scene> LoadNow(std::string_view address, SceneLoadMode mode = SceneLoadMode::Additive);

/// By name, or by an address whose last part is the name.
Ref<Scene> Find(std::string_view name);
/// In the order of loading, after the one that holds the objects that survive scene changes.
std::vector<Ref<Scene>> All();

/// The scene that new root objects go to. There always is one.
Scene& Active();
void SetActive(Ref<Scene> scene);

} // namespace Scenes

} // namespace Platform
