// The renderer's post-processing stage. It runs the effects that a camera's PostProcessCameraData enables, in the
// fixed order motion blur, bloom, colour grading, FXAA, chained through a ping-pong target, so that the last of them
// writes the camera's final destination at its final size. Without an effect it copies the picture there.
#pragma once

#include "platform/graphics/pipeline/RenderPass.h"
#include "render/pipeline/RenderUtils.h"
#include "render/postprocess/PostProcessContext.h"

namespace Orvo::Velmora {

class BloomPostProcessPass;
class BloomSettings;
class ColorGradingPostProcessPass;
class ColorGradingSettings;
class FXAAPostProcessPass;
class FXAASettings;
class IPostProcessPass;
class MotionBlurPostProcessPass;
class MotionBlurSettings;

class PostProcessRenderPass : public RenderPass {
public:
    /// The assets of the four effects; any may be missing.
    struct Settings {
        Asset<Velmora::MotionBlurSettings> MotionBlurSettings;
        Asset<Velmora::BloomSettings> BloomSettings;
        Asset<Velmora::ColorGradingSettings> ColorGradingSettings;
        Asset<Velmora::FXAASettings> FXAASettings;
    };

    static const ShaderId k_PingPongDestination; ///< "_PingPongDestination"
    static const ShaderId k_CounterBlit;         ///< "_CounterBlit": a copy of a source that is the destination too.

    PostProcessRenderPass();
    ~PostProcessRenderPass() override;

    /// For a camera whose post-processing is on, with its active colour and depth targets.
    void Setup(const CameraData& camera, RenderTargetId source, RenderTargetId sourceDepth,
               RenderUtils::OverScanMode overScanMode, RenderUtils::BlitMode blitMode);
    void Execute(RenderContext& renderContext, RenderingData& renderingData) override;
    /// Disposes of the passes. The renderer calls it when it goes.
    virtual void Dispose();

    PostProcessContext Context;
    RenderTargetId Source;
    RenderTargetId Destination; ///< The camera's target texture, or the display.
    RenderTargetId SourceDepth;
    Vec2i FinalDestinationSize{0};
    std::shared_ptr<BloomPostProcessPass> BloomPass;
    std::shared_ptr<ColorGradingPostProcessPass> ColorGradingPass;
    std::shared_ptr<MotionBlurPostProcessPass> MotionBlurPass;
    std::shared_ptr<FXAAPostProcessPass> FXAAPass;
    RenderUtils::OverScanMode OverScanMode = RenderUtils::OverScanMode::None;
    RenderUtils::BlitMode BlitMode = RenderUtils::BlitMode::Stretch;
    /// In the order in which they run.
    std::vector<std::shared_ptr<IPostProcessPass>> Passes;
    /// Those of Passes that run in this frame.
    std::vector<IPostProcessPass*> ActivePasses;

private:
    void Render();
    RenderTextureDescriptor TemporaryDescriptor() const;
};

} // namespace Orvo::Velmora
