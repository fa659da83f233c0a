/*
 * Copies a level's post-processing choice to the listed cameras. SetQuality looks up the entry for
 * the active scene once, then sets the passes and the four effect assets on each camera. The
 * colour grading override is shared state: SetColorGradingOverride stores it and SetQuality reads
 * it back.
 */
#include "visuals/quality/PostProcessQualityController.h"

#include "platform/scene/Scene.h"

namespace Orvo::Velmora {

REFLECT(PostProcessQualityController, QualityController) {
    FIELD(PostProcessCameraData);
}

// The reference points into the level, so it must not be kept beyond the level or a change to its
// entries.
const PostProcessQualitySettings& PostProcessQualityController::EntryFor(const DBQualitySettings& level) {
    const std::string& scene = Scenes::Active().Name();
    const auto found = std::ranges::find(level.PostProcessSettings, scene, &PostProcessQualitySettings::Scene);
    return found != level.PostProcessSettings.end() ? *found : level.DefaultPostProcessSettings;
}

void PostProcessQualityController::SetQuality(const DBQualitySettings& level) {
    const PostProcessQualitySettings& entry = EntryFor(level);
    const Ref<QualitySystem> system = QualitySystem::Instance();
    for (const Ref<Velmora::PostProcessCameraData>& data : PostProcessCameraData) {
        if (system && system->OverrideActive) {
            SetPassEnabled(*data, PostProcessPassType::MotionBlur, system->BlurActive);
            SetPassEnabled(*data, PostProcessPassType::Bloom, system->BloomActive);
            SetPassEnabled(*data, PostProcessPassType::ColorGrading, system->ColorGradingActive);
            SetPassEnabled(*data, PostProcessPassType::FXAA, system->AntiAliasActive);
        } else {
            // The whole mask is replaced, so passes that the debug override had switched do not
            // linger once it is off.
            data->EnabledPasses = entry.EnabledEffects;
        }
        // The assets come from the entry in both cases, so a pass switched on by the debug
        // override runs with the level's settings.
        data->SetMotionBlurSettings(entry.MotionBlurSettings);
        data->SetBloomSettings(entry.BloomSettings);
        data->SetColorGradingSettings(ColorGradingOverride ? ColorGradingOverride : entry.ColorGradingSettings);
        data->SetFXAASettings(entry.FXAASettings);
    }
}

void PostProcessQualityController::SetPassEnabled(Velmora::PostProcessCameraData& inData,
                                                  PostProcessPassType inPassType, bool inEnabled) {
    // Other passes keep their bits: with 0101 enabled, setting 0010 gives 0111, and clearing 0100
    // gives 0001.
    inData.EnabledPasses = inEnabled ? inData.EnabledPasses | inPassType : inData.EnabledPasses & ~inPassType;
}

void PostProcessQualityController::SetColorGradingOverride(Asset<ColorGradingSettings> settings) {
    // Stored before the cameras are updated, so a later SetQuality keeps it, also for cameras
    // listed since.
    ColorGradingOverride = std::move(settings);
    for (const Ref<Velmora::PostProcessCameraData>& data : PostProcessCameraData)
        data->SetColorGradingSettings(ColorGradingOverride);
}

} // namespace Orvo::Velmora
