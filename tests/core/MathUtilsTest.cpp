/*
 * Pins exact results of the vector, rotation, rounding and easing helpers, the PID controller and
 * the gauge. Inputs are chosen where a slightly different rule would give another number. The
 * damped rotations, PID and Drainable carry state between calls, so the order of their calls
 * matters.
 */
#include "core/math/MathUtils.h"
#include "core/math/Drainable.h"
#include "core/math/PID.h"
#include "support/MathMatchers.h"

namespace Orvo::Utils {
namespace {

using namespace MathUtils;

// The point lies past b, yet the closest point is (1, 0, 9), so the line is not cut off at b. The
// offset (3, 4, 0) gives the distance 5.
TEST(MathUtils, MeasuresToTheWholeLineWithASignForTheSide) {
    const Vec3 a(1, 0, 0);
    const Vec3 b(1, 0, 2);
    const Vec3 rightAndBeyond(4, 4, 9);
    EXPECT_THAT(FindClosestPointInSegment(rightAndBeyond, a, b), IsNear(Vec3(1, 0, 9)));
    EXPECT_FLOAT_EQ(DistanceToSegment(a, b, rightAndBeyond), 5.0f);
    EXPECT_FLOAT_EQ(DistanceToSegmentWith2DSideSign(a, b, rightAndBeyond), 5.0f);
    EXPECT_FLOAT_EQ(DistanceToSegmentWith2DSideSignBug(a, b, rightAndBeyond), -5.0f);
    EXPECT_EQ(PointSide2DOnSegment(a, b, rightAndBeyond), -1.0f);
    EXPECT_THAT(OrthoNormalize({1, 1, 0}, {0, 2, 0}), IsNear(Vec3(-2, 0, 0)));
    EXPECT_EQ(PlaceVectorOnXZ(Math::Up), Math::Zero);
}

// From identity, 300 degrees is 60 the other way, so an angle above 61 would mean the long way
// round. Frame 10 passes a time step of zero, which must not spoil deriv for later frames.
TEST(MathUtils, DampedRotationsArriveTheShortWayEvenAcrossAPause) {
    const Quat target = Math::Euler(0, 300, 0);
    Quat byParts;
    Quat byAngle;
    Quat deriv(0, 0, 0, 0);
    float velocity = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
        byParts = SmoothDamp(byParts, target, deriv, 0.2f, frame == 10 ? 0.0f : 0.02f);
        byAngle = SlerpDamp(byAngle, target, 0.2f, 0.02f, velocity, Math::Infinity, 5.0f);
        ASSERT_LE(Math::Angle(byParts, Math::Identity), 61.0f);
    }
    EXPECT_THAT(byParts, TurnsLike(target));
    EXPECT_NEAR(Math::Angle(byAngle, target), 4.5f, 0.5f);
}

TEST(MathUtils, RoundsWrapsAndEases) {
    // Halves go to the even neighbour: 1250 is 12.5 hundreds, which gives 1200. For the last case,
    // -1e-9 plus 5 rounds to 5.0f, the excluded upper end, so 0 is expected.
    const std::pair<float, float> cases[] = {
        {Round(2.5f, 0), 2.0f},
        {Round(1250.0f, -2), 1200.0f},
        {RoundDecimals(1250.4f, -2), 1250.0f},
        {FloorDecimals(-1.25f, 1), -1.3f},
        {TruncateDecimals(-1.25f, 1), -1.2f},
        {GetMultiplier(6), 1e6f},
        {GetPercentage(5, 3, 3), 0.0f},
        {Remap(9, {0, 1}, {10, 20}), 20.0f},
        {CubicInterp(1.0f, 4.0f, 3.0f, -4.0f, 0.5f), 3.0f},
        {InterpEaseInOut(0, 8, 0.25f, 2), 1.0f},
        {InterpEaseInOut(0, 8, 0.75f, 2), 7.0f},
        {Wrap(-0.5f, 0.0f, 5.0f), 4.5f},
        {Wrap(-1e-9f, 0.0f, 5.0f), 0.0f},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_FLOAT_EQ(actual, expected);
    EXPECT_EQ(Wrap(5, 0, 5), 0);
    // An empty range leaves the value as it is.
    EXPECT_EQ(Wrap(9, 5, 5), 9);
    EXPECT_EQ(IntPow(-3, 5), -243);
    EXPECT_EQ(IntPow(2, 32), 0);
}

TEST(PID, UsesEarlierErrorsOnlyFromTheSecondCall) {
    PID pid(2.0f, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(pid.Control(1, 0, 3, 0.5f), 1 + 6);
    // The error is now 1, which gives 2 * 1. The 15 is 10 * 3 * 0.5, from the earlier error alone,
    // and the 4 is a change of 2 over 0.5.
    EXPECT_FLOAT_EQ(pid.Control(1, 2, 3, 0.5f), 1 + 2 + 4 + 15);
    pid.Reset();
    pid.Clamp(-1, 5);
    EXPECT_FLOAT_EQ(pid.Control(0, 0, 2, 0.5f), 4);
    // The sum is 4 + 10 * 2 * 0.5 = 14, held to the upper limit 5.
    EXPECT_FLOAT_EQ(pid.Control(0, 0, 2, 0.5f), 5);
}

// Reaching the end exactly returns false: 2.0 of 2.0 fills the gauge, and the next 0.1 goes past.
// Act with false then drains 1.0 of 4.0, which leaves 0.75.
TEST(Drainable, StartsEmptyAndReportsOnlyGoingPastAnEnd) {
    Drainable gauge(0.7f, 2.0f, 4.0f);
    EXPECT_FALSE(gauge.Fill(2.0f));
    EXPECT_TRUE(gauge.Fill(0.1f));
    EXPECT_FALSE(gauge.Act(1.0f, false));
    EXPECT_EQ(gauge.CurrentValue, 0.75f);
    EXPECT_TRUE(gauge.Drain(9.0f));
    EXPECT_EQ(gauge.CurrentValue, 0.0f);
}

} // namespace
} // namespace Orvo::Utils
