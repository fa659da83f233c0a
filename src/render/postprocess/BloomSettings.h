// How bright parts of the picture glow (BloomPostProcessPass).
#pragma once

#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

class BloomSettings final : public PostProcessSettings {
public:
    BloomSettings() { OnEnable(); }

    IntParameter Iterations{1, ParameterRangeAttribute{1, 16}};     ///< Levels of blur, each half the size of the last.
    FloatParameter Threshold{1.0f, ParameterRangeAttribute{0, 10}}; ///< Brightness, as authored, where the glow starts.
    FloatParameter SoftThreshold{0.5f, ParameterRangeAttribute{0, 1}}; ///< The knee, as a fraction of the threshold.
    FloatParameter Intensity{1.0f, ParameterRangeAttribute{0, 10}};
    FloatParameter Clamp{65472.0f, ParameterRangeAttribute{0, 65472}}; ///< No pixel counts for more than this.
    BoolParameter LensDirt{false};
    TextureParameter LensDirtTexture;
    FloatParameter LensDirtIntensity{1.0f};
};

} // namespace Orvo::Velmora
