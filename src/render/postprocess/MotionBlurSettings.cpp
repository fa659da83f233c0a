/*
 * Registers the two enum parameter types and the fields of the motion blur asset for reflection.
 */
#include "render/postprocess/MotionBlurSettings.h"

namespace Orvo::Velmora {

using Blur = MotionBlurSettings;

// Both types are registered with their base, the Parameter template over one of the pass's enums,
// reached through the Blur alias.
REFLECT(MotionBlurSettings::SampleModeParameter, Blur::Parameter<Blur::Pass::SampleMode>) {}
REFLECT(MotionBlurSettings::BlurModeParameter, Blur::Parameter<Blur::Pass::BlurMode>) {}

REFLECT(MotionBlurSettings, PostProcessSettings) {
    FIELD(MaskShader);
    FIELD(SampleMode);
    FIELD(Mode);
    FIELD(NoGhosting);
    FIELD(Dither);
    FIELD(DitherStrength);
    FIELD(DitherOffset);
    FIELD(AlphaMotionMask);
    FIELD(DepthScale);
    FIELD(DepthScaleAmount);
    FIELD(MaxPixelVelocity);
    FIELD(MaskLayer);
    FIELD(ReplacementTag);
    FIELD(DebugDepthScale);
}

} // namespace Orvo::Velmora
