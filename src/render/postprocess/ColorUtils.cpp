#include "render/postprocess/ColorUtils.h"

namespace Orvo::Velmora::ColorUtils {
namespace {

constexpr float DaylightKelvin = 6500.0f;
constexpr float TemperatureOctave = 150.0f; ///< The temperature that doubles or halves the light's Kelvin.
constexpr float TintStep = 0.0005f;         ///< Of the chromaticity's y, for one step of tint.

/// The chromaticity of daylight of that colour temperature (CIE's daylight locus, 4000 K to 25000 K).
Vec2 DaylightChromaticity(float kelvin) {
    const float t = std::clamp(kelvin, 4000.0f, 25000.0f);
    const float t2 = t * t, t3 = t2 * t;
    const float x = t <= 7000.0f ? -4.6070e9f / t3 + 2.9678e6f / t2 + 0.09911e3f / t + 0.244063f
                                 : -2.0064e9f / t3 + 1.9018e6f / t2 + 0.24748e3f / t + 0.237040f;
    return {x, -3.0f * x * x + 2.87f * x - 0.275f};
}

/// The cone responses to a light of that chromaticity and of unit luminance (the CAT02 matrix).
Vec3 ConeResponse(Vec2 xy) {
    const Vec3 xyz{xy.x / xy.y, 1.0f, (1.0f - xy.x - xy.y) / xy.y};
    return {0.7328f * xyz.x + 0.4296f * xyz.y - 0.1624f * xyz.z, -0.7036f * xyz.x + 1.6975f * xyz.y + 0.0061f * xyz.z,
            0.0030f * xyz.x + 0.0136f * xyz.y + 0.9834f * xyz.z};
}

Vec3 Illuminant(float temperature, float tint) {
    Vec2 xy = DaylightChromaticity(DaylightKelvin * std::exp2(temperature / TemperatureOctave));
    xy.y += tint * TintStep;
    return ConeResponse(xy);
}

/// A wheel's colour with the luminance of white, so that it tints without brightening.
Vec3 Hue(const Vec4& wheel) {
    const float luminance = Color(Vec3(wheel)).Luminance();
    if ((wheel.x == wheel.y && wheel.y == wheel.z) || luminance <= 1e-5f)
        return Vec3(1.0f);
    return Vec3(wheel) / luminance;
}

} // namespace

Vec3 ColorBalanceToLMSCoeffs(float temperature, float tint) {
    return Illuminant(0.0f, 0.0f) / Illuminant(temperature, tint);
}

LiftGammaGain PrepareLiftGammaGain(const Vec4& inLift, const Vec4& inGamma, const Vec4& inGain) {
    constexpr float LiftTint = 0.25f, LiftReach = 0.5f;
    const Vec3 lift = (Hue(inLift) - 1.0f) * LiftTint + inLift.w * LiftReach;
    const Vec3 gamma = 1.0f / glm::max(Hue(inGamma) + inGamma.w, Vec3(0.01f));
    const Vec3 gain = Hue(inGain) * glm::max(1.0f + inGain.w, 0.0f);
    return {Vec4(lift, 0.0f), Vec4(gamma, 0.0f), Vec4(gain, 0.0f)};
}

ShadowsMidtonesHighlights PrepareShadowsMidtonesHighlights(const Vec4& inShadows, const Vec4& inMidtones,
                                                           const Vec4& inHighlights) {
    const auto factor = [](const Vec4& wheel) { return Vec4(Hue(wheel) * glm::max(1.0f + wheel.w, 0.0f), 0.0f); };
    return {factor(inShadows), factor(inMidtones), factor(inHighlights)};
}

SplitToning PrepareSplitToning(const Color& inShadows, const Color& inHighlights, float balance) {
    return {Vec4(inShadows.Rgb(), balance / 100.0f), Vec4(inHighlights.Rgb(), 0.0f)};
}

} // namespace Orvo::Velmora::ColorUtils
