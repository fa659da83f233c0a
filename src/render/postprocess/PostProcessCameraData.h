// Which post-processing effects a camera may run, and the asset that sets each one up. It sits beside the camera.
#pragma once

#include "render/postprocess/PostProcessPassType.h"
#include "render/postprocess/PostProcessRenderPass.h"

namespace Orvo::Velmora {

class PostProcessCameraData final : public Component {
public:
    // The setters mark the settings dirty, which makes the next frame apply all four again, even an asset that stays.
    Asset<Velmora::MotionBlurSettings> MotionBlurSettings() const { return Settings.MotionBlurSettings; }
    void SetMotionBlurSettings(Asset<Velmora::MotionBlurSettings> settings);
    Asset<Velmora::BloomSettings> BloomSettings() const { return Settings.BloomSettings; }
    void SetBloomSettings(Asset<Velmora::BloomSettings> settings);
    Asset<Velmora::ColorGradingSettings> ColorGradingSettings() const { return Settings.ColorGradingSettings; }
    void SetColorGradingSettings(Asset<Velmora::ColorGradingSettings> settings);
    Asset<Velmora::FXAASettings> FXAASettings() const { return Settings.FXAASettings; }
    void SetFXAASettings(Asset<Velmora::FXAASettings> settings);

    bool GetAndClearDirty() { return std::exchange(m_Dirty, false); }

    /// Read afresh every frame.
    PostProcessPassType EnabledPasses = PostProcessPassType::None;
    PostProcessRenderPass::Settings Settings;

private:
    bool m_Dirty = false;
};

} // namespace Orvo::Velmora
