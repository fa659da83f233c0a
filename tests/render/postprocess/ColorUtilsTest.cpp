/*
 * Checks the arithmetic that turns grading controls into shader values, as plain function calls
 * without a device. Neutral input must give values that change nothing, and other input must move
 * them in the expected direction.
 */
#include "render/postprocess/ColorUtils.h"

#include "support/MathMatchers.h"

namespace Orvo::Velmora {
namespace {

TEST(ColorUtils, NeutralControlsPrepareNeutralValues) {
    EXPECT_EQ(ColorUtils::ColorBalanceToLMSCoeffs(0, 0), Vec3(1.0f));
    const Vec4 wheel(1, 1, 1, 0);
    const auto [lift, gamma, gain] = ColorUtils::PrepareLiftGammaGain(wheel, wheel, wheel);
    // Neutral lift is zero while neutral gamma and gain are one.
    EXPECT_EQ(lift, Vec4(0.0f));
    EXPECT_EQ(gamma, Vec4(1, 1, 1, 0));
    EXPECT_EQ(gain, Vec4(1, 1, 1, 0));
    const auto [shadows, midtones, highlights] = ColorUtils::PrepareShadowsMidtonesHighlights(wheel, wheel, wheel);
    EXPECT_EQ(midtones, Vec4(1, 1, 1, 0));
    // The balance of 50 percent travels in w as 0.5.
    EXPECT_EQ(ColorUtils::PrepareSplitToning(Color::Gray, Color::Gray, 50).Shadows, Vec4(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST(ColorUtils, WarmthRaisesTheLongConesAndTintTheMiddleOnes) {
    const Vec3 warm = ColorUtils::ColorBalanceToLMSCoeffs(60, 0), cool = ColorUtils::ColorBalanceToLMSCoeffs(-60, 0);
    EXPECT_GT(warm.x / warm.z, 1.2f);
    EXPECT_LT(cool.x / cool.z, 0.85f);
    const Vec3 magenta = ColorUtils::ColorBalanceToLMSCoeffs(0, 60);
    // Fewer middle cones than both others means less green, which looks magenta.
    EXPECT_LT(magenta.y, std::min(magenta.x, magenta.z));
}

TEST(ColorUtils, AWheelTintsByItsHueAndBrightensByItsW) {
    const Vec4 wheel(1, 1, 1, 0);
    const Vec4 gain = ColorUtils::PrepareLiftGammaGain(wheel, wheel, {2, 1, 1, 0}).Gain;
    EXPECT_GT(gain.x, 1.0f);
    EXPECT_LT(gain.y, 1.0f);
    EXPECT_NEAR(Color(Vec3(gain)).Luminance(), 1.0f, 1e-5f) << "a tint does not brighten";
    // Gamma is prepared as a reciprocal: a w of 1 gives 1 / (1 + 1) = 0.5.
    EXPECT_EQ(ColorUtils::PrepareLiftGammaGain(wheel, {1, 1, 1, 1}, wheel).Gamma, Vec4(0.5f, 0.5f, 0.5f, 0));
    // An even wheel of 4 carries no tint, so its size drops out and only w counts: 1 - 0.5 = 0.5.
    EXPECT_EQ(ColorUtils::PrepareShadowsMidtonesHighlights(wheel, wheel, {4, 4, 4, -0.5f}).Highlights,
              Vec4(0.5f, 0.5f, 0.5f, 0));
}

} // namespace
} // namespace Orvo::Velmora
