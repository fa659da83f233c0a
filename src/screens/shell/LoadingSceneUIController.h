// The loading screen's two faces: a plain one, and before a race the mode's name and description with the circuit.
// It chooses when it starts, from the race event of the game state that is being left.
#pragma once

#include "content/assets/AddressablesHelper.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::VKZ {

class TrackInfoWidget;

class LoadingSceneUIController final : public Component {
public:
    void OnStart() override;
    void OnDestroy() override { AddressablesHelper.reset(); }

    Ref<SceneObject> genericLoadingRoot;
    Ref<SceneObject> preRaceLoadingRoot;
    Ref<BaseLocalizedLabel> gameModeNameText;
    Ref<BaseLocalizedLabel> gameModeDescriptionText;
    Ref<TrackInfoWidget> trackInfoWidget;
    std::unique_ptr<Velmora::AddressablesHelper> AddressablesHelper;
};

} // namespace Orvo::VKZ
