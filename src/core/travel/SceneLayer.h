// The registry of the scenes that the game has loaded. It hides whether a scene is addressable content or built in.
// A scene counts as loaded from the start of its load to the start of its unload.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/Addressables.h"

namespace Orvo::Velmora {

class SceneLayer {
public:
    struct SceneData {
        std::string Path;
        SceneHandle Handle;                        ///< For an addressable scene.
        std::shared_ptr<SceneOperation> Operation; ///< For a built-in one.
        bool IsAddressable = false;
        bool IsActive = false;
    };

    /// The record of exactly that path, or else the first whose path ends with the last part of it.
    static std::shared_ptr<SceneData> GetSceneData(std::string_view scenePath, bool remove = false);
    /// Warns and gives none for a scene that is not registered.
    static Ref<Scene> GetScene(std::string_view scenePath);
    static bool IsSceneLoaded(std::string_view scenePath) { return GetSceneData(scenePath) != nullptr; }

    static Step<> LoadScene(std::string scenePath, bool additive, bool isAddressable, bool activateOnLoad,
                            int priority);
    static Step<> Activate(std::string scenePath);
    static Step<> UnloadScene(std::string scenePath);
    static Step<> UnloadSceneData(std::shared_ptr<SceneData> record);
};

} // namespace Orvo::Velmora
