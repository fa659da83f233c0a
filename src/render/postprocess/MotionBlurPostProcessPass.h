// Streaks the world along the camera's motion and leaves sharp what the mask layers hold: the bikes and riders.
//
// Each frame the pass works out the matrix that takes a point of this frame's clip space to the last frame's, and
// draws the masked layers into a blur mask, in the picture's alpha or in a target of its own
// (shaders/blur-mask.shader). The blur shader (shaders/motion-blur.shader) reads both, and the camera's depth texture,
// which the camera or the pipeline settings must ask for.
#pragma once

#include "platform/graphics/pipeline/RenderContext.h"
#include "render/postprocess/PostProcessPass.h"

namespace Orvo::Velmora {

class MotionBlurSettings;

class MotionBlurPostProcessPass final : public PostProcessPass<MotionBlurSettings> {
public:
    enum class SampleMode : int32_t { Ultra = 0, VeryHigh = 1, High = 2, Medium = 3, Low = 4, VeryLow = 5 };
    enum class BlurMode : int32_t { CameraMotion = 0, MotionVectors = 1 };
    /// The passes of the mask shader.
    enum class BlurMaskPass : int32_t { ClearAlpha = 0, Default = 1, AlphaBlend = 2 };
    using BlurRoutine = void (MotionBlurPostProcessPass::*)(PostProcessContext& context);

    static constexpr std::string_view MotionBlurPassTag = "MotionBlur"; ///< The name of the pass's own commands.
    static const std::array<ShaderId, 6> SampleModeKeywords;            ///< By SampleMode.

    MotionBlurPostProcessPass();

    PostProcessPassType GetPassType() const override { return PostProcessPassType::MotionBlur; }
    /// Runs the routine of the mode; nothing before settings were applied.
    void Execute(PostProcessContext& context) override;

    Asset<Material> MotionBlurMaterial;
    Asset<Material> MaskMaterial;
    /// Of the last camera-motion frame, whichever camera of the renderer drew it.
    Mat4 PreviousViewProjection{1.0f};
    /// Every queue and layer; each draw narrows the layers to the mask's.
    DrawSettings FilteringSettings;
    /// What the masked draws override of the render state: nothing beyond the default stencil.
    StencilState RenderStateBlock;
    /// The passes by which the masked objects are drawn, in order.
    std::array<ShaderId, 3> ShaderTagIdList;
    BlurRoutine ExecuteBlur = nullptr;

protected:
    void OnApplySettings() override;

private:
    void ExecuteMotionVectors(PostProcessContext& context);
    void ExecuteCameraMotion(PostProcessContext& context);
    /// The masked layers, drawn with the mask material in that pass.
    void DrawMask(PostProcessContext& context, BlurMaskPass pass);
};

} // namespace Orvo::Velmora
