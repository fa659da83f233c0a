/*
 * Copies one boolean setting into the enabled state of the hint renderer, once on waking and again
 * whenever the change event is raised, so nothing has to poll the setting.
 */
#include "render/hints/SplineHintRendererController.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"

namespace Orvo::Velmora {

REFLECT(SplineHintRendererController, Component) {
    FIELD(m_SplineHintRenderer);
    FIELD(m_SplineVisualizationChangedEvent);
    FIELD(splineVisualizationSetting);
}

void SplineHintRendererController::OnWake() {
    m_Settings = PlayerDataSystem::GetContainer<SettingsData>();
    // Registering alone would leave the renderer in its loaded state until the setting first
    // changes.
    FollowSetting();
    GameEvent::Register(m_SplineVisualizationChangedEvent, this, &SplineHintRendererController::FollowSetting);
}

void SplineHintRendererController::OnDestroy() {
    GameEvent::Unregister(m_SplineVisualizationChangedEvent, this, &SplineHintRendererController::FollowSetting);
}

void SplineHintRendererController::FollowSetting() {
    m_SplineHintRenderer->SetEnabled(m_Settings->GetValue(splineVisualizationSetting));
}

} // namespace Orvo::Velmora
