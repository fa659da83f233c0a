// How MotionBlurPostProcessPass streaks the world, and which layers it keeps sharp.
#pragma once

#include "platform/scene/Layers.h"
#include "render/postprocess/MotionBlurPostProcessPass.h"
#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

class MotionBlurSettings final : public PostProcessSettings {
public:
    using Pass = MotionBlurPostProcessPass;

    class SampleModeParameter final : public Parameter<Pass::SampleMode> {
    public:
        using Parameter::Parameter;
    };
    class BlurModeParameter final : public Parameter<Pass::BlurMode> {
    public:
        using Parameter::Parameter;
    };

    MotionBlurSettings() { OnEnable(); }

    Asset<Platform::Shader> MaskShader; ///< Draws the layers that stay sharp into the blur mask.
    SampleModeParameter SampleMode{Pass::SampleMode::Medium};
    BlurModeParameter Mode{Pass::BlurMode::CameraMotion};
    BoolParameter NoGhosting{false};
    BoolParameter Dither{true};
    FloatParameter DitherStrength{1.0f, ParameterRangeAttribute{0, 1}};
    FloatParameter DitherOffset{0.5f};
    BoolParameter AlphaMotionMask{true};
    BoolParameter DepthScale{true};
    FloatParameter DepthScaleAmount{1.0f};
    FloatParameter MaxPixelVelocity{20.0f}; ///< In pixels.
    LayerMask MaskLayer;
    std::string ReplacementTag; ///< Not read by the pass.
    BoolParameter DebugDepthScale{false};
};

} // namespace Orvo::Velmora
