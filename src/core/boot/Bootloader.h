// The hand-over from the boot graph to the game: the selector activates a loader, which starts the first travel.
#pragma once

#include "core/travel/TravelSystem.h"

namespace Orvo::Velmora {

class SceneData;

/// It sits on an object of its own, inactive until the boot is complete.
class Bootloader final : public Component {
public:
    void OnStart() override;

    std::string ActiveScene;
    std::vector<std::string> Scenes; ///< Loaded along with it.
    Asset<SceneData> Configuration;
    LoadingScreenMode showLoadingAnim = LoadingScreenMode::ShowAndHide;
};

class BootSelector final : public Component {
public:
    /// Both loaders must be set, though only the release one is used.
    void Boot();

    Ref<Bootloader> ReleaseLoader;
    Ref<Bootloader> DebugLoader;
};

} // namespace Orvo::Velmora
