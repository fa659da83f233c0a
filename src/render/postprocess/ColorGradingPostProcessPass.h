// The colour grading of the picture through a look-up table that is baked from ColorGradingSettings.
#pragma once

#include "render/postprocess/PostProcessPass.h"

namespace Orvo::Velmora {

class ColorGradingSettings;

class ColorGradingPostProcessPass final : public PostProcessPass<ColorGradingSettings> {
public:
    enum class Tonemapping : int32_t { None = 0, Neutral = 1, ACES = 2 };
    enum class Dither : int32_t { None = 0, BlueNoise = 1, Vlachos = 2 };
    enum class DynamicRange : int32_t { LDR = 0, HDR = 1 };

    PostProcessPassType GetPassType() const override { return PostProcessPassType::ColorGrading; }
    void Execute(PostProcessContext& context) override;
};

} // namespace Orvo::Velmora
