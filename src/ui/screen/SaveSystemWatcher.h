// Shows an indicator while the game saves, and for long enough afterwards to be seen.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/scene/Component.h"

namespace Orvo::Velmora {

class SaveSystemWatcher final : public Component {
public:
    void OnStart() override;

    Ref<SceneObject> SaveSystemActiveImageGO;
    std::vector<Asset<GameEvent>> SaveStartEvents;
    std::vector<Asset<GameEvent>> SaveEndEvents;

private:
    void OnSaveStarted();
    void OnSaveEnded();
    Step<> HideLater();

    StepHandle m_pendingHide;
};

} // namespace Orvo::Velmora
