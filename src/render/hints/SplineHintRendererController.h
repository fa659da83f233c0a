// Shows the racing-line hints while the player's setting asks for them, also when that changes during a race.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "render/hints/InstancedSplineHintsRenderer.h"

namespace Orvo::Velmora {

class SettingsData;

class SplineHintRendererController final : public Component {
public:
    void OnWake() override;
    void OnDestroy() override;

    Ref<InstancedSplineHintsRenderer> SplineHintsRenderer() const { return m_SplineHintRenderer; }

    Ref<InstancedSplineHintsRenderer> m_SplineHintRenderer;
    Asset<SettingChangedEvent> m_SplineVisualizationChangedEvent;
    Asset<BoolSettingsVariable> splineVisualizationSetting;

private:
    void FollowSetting();

    Ref<SettingsData> m_Settings;
};

} // namespace Orvo::Velmora
