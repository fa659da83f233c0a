// Scales the player's steering by the sensitivity chosen in the settings.
#pragma once

#include "core/settings/SettingsData.h"
#include "vehicle/input/HandlebarVehicleInputProvider.h"

namespace Orvo::VKZ {

class SteerSensitivityInputModifier final : public HandlebarInputModifier {
public:
    void OnEnable() override;
    void OnDisable() override;
    void ModifyInput(float deltaTime, VehicleInput& input) override;

    Asset<FloatSettingsVariable> sensitivityVariable;
    Asset<SettingChangedEvent> sensitivityChangedEvent;
    Vec2 steerFactorRange; ///< The factor at a sensitivity of 0, and at 1.

private:
    void ReadSensitivity();

    Ref<SettingsData> settings; ///< None on a test ground, where the default applies.
    float sensitivity = 0.0f;
};

} // namespace Orvo::VKZ
