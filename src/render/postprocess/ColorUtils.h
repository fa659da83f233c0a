// The colour grading's controls as the look-up table's bake shader (shaders/include/lut-bake.glsl) takes them.
//
// A colour wheel (lift, gamma, gain, shadows, midtones, highlights) is a vector: its colour says which way to tint,
// and only its hue counts; w, from -1 to 1, brightens or darkens. (1, 1, 1, 0) is neutral for all of them.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Color.h"

namespace Orvo::Velmora::ColorUtils {

/// Gains for the eye's three cone responses that take a picture lit by the light that `temperature` and `tint`
/// describe (each -100..100) to one under daylight: a higher temperature warms the picture, a higher tint makes it
/// more magenta. (1, 1, 1) at (0, 0).
Vec3 ColorBalanceToLMSCoeffs(float temperature, float tint);

struct LiftGammaGain {
    Vec4 Lift;  ///< Added to encoded colour, the less the brighter it is.
    Vec4 Gamma; ///< The power of encoded colour.
    Vec4 Gain;  ///< Times encoded colour.
};
LiftGammaGain PrepareLiftGammaGain(const Vec4& inLift, const Vec4& inGamma, const Vec4& inGain);

/// Factors of linear light, one for each range of brightness.
struct ShadowsMidtonesHighlights {
    Vec4 Shadows;
    Vec4 Midtones;
    Vec4 Highlights;
};
ShadowsMidtonesHighlights PrepareShadowsMidtonesHighlights(const Vec4& inShadows, const Vec4& inMidtones,
                                                           const Vec4& inHighlights);

/// The colours to soft-light the darks and the brights with (grey leaves them as they are); the shadows' w moves the
/// border between the two, -1..1, from `balance` in -100..100.
struct SplitToning {
    Vec4 Shadows;
    Vec4 Highlights;
};
SplitToning PrepareSplitToning(const Color& inShadows, const Color& inHighlights, float balance);

} // namespace Orvo::Velmora::ColorUtils
