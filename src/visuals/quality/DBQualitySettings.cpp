/*
 * Registers the fields of a quality level, describes a level as text and picks one from a score.
 * The order of the table carries meaning, because GetByScore turns the score straight into a row
 * index. The level table is also registered here as a field of the game database.
 */
#include "visuals/quality/DBQualitySettings.h"

#include "db/VKZGameDBSystem.h"
#include "platform/reflect/ReflectMore.h"
#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "ui/localization/LocalizationSystem.h"

namespace Orvo::Velmora {

REFLECT(PostProcessQualitySettings) {
    FIELD(Scene);
    FIELD(ColorGradingSettings);
    FIELD(BloomSettings);
    FIELD(MotionBlurSettings);
    FIELD(FXAASettings);
    FIELD(EnabledEffects);
}

REFLECT(TimeOfDayPostProcessQualitySettings) {
    FIELD(TimeOfDayId);
    FIELD(ColorGradingSettings);
    FIELD(OvercastColorGradingSettings);
}

REFLECT(DBQualitySettings, DBItem) {
    FIELD(NameId);
    FIELD(DescriptionId);
    FIELD(UI_Icon);
    FIELD(EngineQualitySettingName);
    FIELD(PostProcessSettings);
    FIELD(DefaultPostProcessSettings);
    FIELD(TimeOfDayPostProcessSettings);
    FIELD(VehicleReflectionSettingId);
    FIELD(ParticlesEffectsEnabled);
    FIELD(ResolutionSettings);
    FIELD(FPSSettings);
    FIELD(MaxQueuedFrames);
}

REFLECT(DBQualitySettingTable, DBTable<DBQualitySettings>) {}

REFLECT_MORE(VKZ::GameDBSystem) {
    FIELD(_QualitySettingsTable);
}

std::string DBQualitySettings::ToString() const {
    const std::string name = LocalizationSystem::TextOrPlaceholder(NameId);
    return fmt::format("Quality Setting {}\n"
                       "EngineQualitySettingName {}\n"
                       "ParticlesEffectsEnabled {}\n"
                       "RenderTargetResolutionScale: Scale {}\n"
                       "RenderTargetResolutionScale: FilterMode {}\n",
                       name, EngineQualitySettingName, ParticlesEffectsEnabled ? "True" : "False",
                       ResolutionSettings.FixedResolutionScale, WriteData(ResolutionSettings.Filtering).AsText());
}

Asset<DBQualitySettings> DBQualitySettingTable::GetByScore(float score) const {
    // An empty table has no highest row to scale the score by, and the index below would point at
    // a row that does not exist.
    if (Items.empty())
        return nullptr;
    // Clamping keeps the index inside the table for scores outside 0..1. With five levels the
    // score is scaled by 4: 0.6 gives 2.4 and so row 2, 0.99 gives 3.96 and still row 3, and 1
    // gives row 4. A table of one row gives row 0 for every score.
    return GetItemAt(Math::ToInt(std::floor(Math::Clamp01(score) * static_cast<float>(GetCount() - 1))));
}

} // namespace Orvo::Velmora
