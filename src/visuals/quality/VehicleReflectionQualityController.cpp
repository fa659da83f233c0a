/*
 * Resolves a quality level into one SetReflectionSettings call on the vehicle's reflections; no
 * result is kept, so an edit to the map or the override takes effect here at the next SetQuality.
 */
#include "visuals/quality/VehicleReflectionQualityController.h"

#include "visuals/quality/DBQualitySettings.h"
#include "visuals/vehicle/VehicleReflections.h"

namespace Orvo::Velmora {

REFLECT(VehicleReflectionQualityController, QualityController) {
    FIELD(m_Reflections);
    FIELD(m_SettingsMap);
}

void VehicleReflectionQualityController::SetQuality(const DBQualitySettings& level) {
    if (!m_Reflections)
        return;
    const Ref<QualitySystem> system = QualitySystem::Instance();
    const auto apply = [&](const VehicleReflectionSettings& settings) {
        m_Reflections->SetReflectionSettings(settings.ReflectionEnabled, settings.Resolution, settings.TimeSlicingMode);
    };
    // The return keeps the level's own entry from replacing the override; with no quality system
    // the map alone decides.
    if (system && system->OverrideActive) {
        apply(system->OverrideVehicleReflectionSettings);
        return;
    }
    const auto found = m_SettingsMap.find(level.VehicleReflectionSettingId);
    if (found != m_SettingsMap.end())
        apply(found->second);
    else
        m_Reflections->SetReflectionSettings(false);
}

} // namespace Orvo::Velmora
