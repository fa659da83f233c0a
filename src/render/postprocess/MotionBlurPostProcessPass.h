// The blur of the world along the camera's motion, which leaves the player's bike sharp.
#pragma once

#include "render/postprocess/PostProcessPass.h"

namespace Orvo::Velmora {

class MotionBlurSettings;

class MotionBlurPostProcessPass final : public PostProcessPass<MotionBlurSettings> {
public:
    enum class SampleMode : int32_t { Ultra = 0, VeryHigh = 1, High = 2, Medium = 3, Low = 4, VeryLow = 5 };
    enum class BlurMode : int32_t { CameraMotion = 0, MotionVectors = 1 };

    PostProcessPassType GetPassType() const override { return PostProcessPassType::MotionBlur; }
    void Execute(PostProcessContext& context) override;
};

} // namespace Orvo::Velmora
