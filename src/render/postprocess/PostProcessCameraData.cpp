/*
 * Registers the camera's enabled passes and its four settings assets for reflection, and replaces
 * those assets one at a time. The setters share one dirty flag, which GetAndClearDirty returns and
 * lowers, so several replacements between two calls count as a single change.
 */
#include "render/postprocess/PostProcessCameraData.h"

#include "render/postprocess/BloomSettings.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/FXAASettings.h"
#include "render/postprocess/MotionBlurSettings.h"

namespace Orvo::Velmora {

REFLECT(PostProcessRenderPass::Settings) {
    FIELD(MotionBlurSettings);
    FIELD(BloomSettings);
    FIELD(ColorGradingSettings);
    FIELD(FXAASettings);
}

// The dirty flag is not registered, and writing to the public Settings directly does not raise it.
REFLECT(PostProcessCameraData, Component) {
    FIELD(EnabledPasses);
    FIELD(Settings);
}

void PostProcessCameraData::SetMotionBlurSettings(Asset<Velmora::MotionBlurSettings> settings) {
    Settings.MotionBlurSettings = std::move(settings);
    m_Dirty = true;
}

void PostProcessCameraData::SetBloomSettings(Asset<Velmora::BloomSettings> settings) {
    Settings.BloomSettings = std::move(settings);
    m_Dirty = true;
}

void PostProcessCameraData::SetColorGradingSettings(Asset<Velmora::ColorGradingSettings> settings) {
    Settings.ColorGradingSettings = std::move(settings);
    m_Dirty = true;
}

void PostProcessCameraData::SetFXAASettings(Asset<Velmora::FXAASettings> settings) {
    Settings.FXAASettings = std::move(settings);
    m_Dirty = true;
}

} // namespace Orvo::Velmora
