/*
 * Checks the math types against results worked out by hand and against one another. Round trips of
 * rotations are compared by the turn they make, because different angles can describe the same
 * rotation. Random input comes from fixed seeds, so a failing run can be repeated. The global
 * generator behind Random is seeded before its test draws from it, which lets a separate generator
 * with the same seed predict its first value.
 */
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/math/OrderedMap.h"
#include "platform/math/Random.h"
#include "support/MathMatchers.h"

#include <glm/gtc/matrix_transform.hpp>

#include <set>

namespace Platform {
namespace {

using namespace Math;
using testing::ElementsAre;
using testing::Pair;

TEST(Math, EulerAnglesPitchDownTurnRightLeanLeftAndApplyZThenXThenY) {
    EXPECT_THAT(Euler(90, 0, 0) * Forward, IsNear(Down));
    EXPECT_THAT(Euler(0, 90, 0) * Forward, IsNear(Right));
    EXPECT_THAT(Euler(0, 0, 90) * Up, IsNear(Left));
    EXPECT_THAT(Euler(20, 30, 40), TurnsLike(AngleAxis(30, Up) * AngleAxis(20, Right) * AngleAxis(40, Forward)));
    EXPECT_THAT(EulerAngles(Euler(-10, -90, 200)), IsNear(Vec3(350, 270, 200)));
}

TEST(Math, RotationsSurviveEveryRoundTrip) {
    RandomGenerator random(1);
    for (int i = 0; i < 500; ++i) {
        // One pass in ten pitches straight down and one straight up. There yaw and roll turn about
        // the same line, so the original angles cannot be recovered and only the resulting
        // rotation can be compared.
        const float pitch = i % 10 == 0 ? 90.0f : i % 10 == 1 ? -90.0f : random.Range(-180.0f, 180.0f);
        // A braced list is evaluated from left to right, so the draws fall in a fixed order for
        // the seed; plain function arguments would not guarantee that.
        const Quat q = Euler({pitch, random.Range(-180.0f, 180.0f), i % 3 == 0 ? 0.0f : random.Range(-180.0f, 180.0f)});
        const Vec3 angles = EulerAngles(q);
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(angles, Zero)) && glm::all(glm::lessThan(angles, Vec3(360.0f))));
        ASSERT_THAT(Euler(angles), TurnsLike(q));
        ASSERT_THAT(LookRotation(q * Forward, q * Up), TurnsLike(q));

        float degrees = 0.0f;
        Vec3 axis;
        ToAngleAxis(q, degrees, axis);
        ASSERT_THAT(AngleAxis(degrees, axis), TurnsLike(q));
        ASSERT_THAT(FromToRotation(axis, q * Right) * axis, IsNear(q * Right));
    }
}

TEST(Math, DegenerateInputGivesAUsableAnswer) {
    EXPECT_EQ(Normalized(Vec3(1e-6f, 0, 0)), Zero);
    EXPECT_EQ(LookRotation(Zero), Identity);
    EXPECT_EQ(LookRotation(Vec3(std::nanf(""))), Identity);
    // Looking along Up leaves no sideways direction to derive from the default up vector, so a
    // fallback has to supply one.
    EXPECT_THAT(LookRotation(Up) * Forward, IsNear(Up));
    // Opposite directions have no single axis between them; a half turn about any perpendicular
    // one passes.
    EXPECT_THAT(FromToRotation(Forward, Back) * Forward, IsNear(Back));
    EXPECT_EQ(FromToRotation(Zero, Up), Identity);
    EXPECT_EQ(Angle(Zero, Back), 0.0f);
    EXPECT_EQ(ProjectOnPlane(One, Zero), One);
    EXPECT_EQ(InverseLerp(2, 2, 5), 0.0f);
    // With the bounds the wrong way round, the lower bound wins.
    EXPECT_EQ(Clamp(0.0f, 3, 1), 3.0f);
    EXPECT_EQ(Acos(1.0001f), 0.0f);
    // Halves go to the even neighbour here, unlike the rounding of formatted text: 2.5 gives 2 and
    // -3.5 gives -4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(RoundToInt(Infinity), std::numeric_limits<int>::min());
}

TEST(Math, AnglesTakeTheShortWayRound) {
    // From 350 to 10 is +20 degrees, and half of that gives 360: the result is not wrapped back to
    // 0.
    EXPECT_EQ(LerpAngle(350, 10, 0.5f), 360.0f);
    EXPECT_EQ(MoveTowardsAngle(10, 350, 5), 5.0f);
    EXPECT_NEAR(SignedAngle(Forward, Left, Up), -90.0f, 1e-4f);
    EXPECT_THAT(Slerp(Euler(0, 350, 0), Euler(0, 50, 0), 0.25f), TurnsLike(Euler(0, 5, 0)));
    EXPECT_THAT(RotateTowards(Identity, Euler(0, 270, 0), 30), TurnsLike(Euler(0, -30, 0)));
    // Direction and length blend separately: halfway between lengths 1 and 3 is 2, at 45 degrees,
    // which makes each component the root of 2.
    EXPECT_THAT(Slerp(Forward, 3.0f * Right, 0.5f), IsNear(Vec3(std::sqrt(2.0f), 0, std::sqrt(2.0f))));
}

TEST(Math, SmoothDampFollowsTheCriticallyDampedSpringAndNeverOvershoots) {
    float value = 1.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 50; ++i)
        value = SmoothDamp(value, 0.0f, velocity, 0.5f, 0.01f);
    // Fifty steps of 0.01 s make t = 0.5. With a rate of 2 / 0.5 = 4, the spring's exact answer (1
    // + 4t) * exp(-4t) is 3 * exp(-2), about 0.406.
    EXPECT_NEAR(value, 3.0f * std::exp(-2.0f), 1e-3f);

    Vec3 rush = 100.0f * Right;
    // The initial speed of 100 would carry the value past the target in this one step, so it lands
    // exactly on it and the velocity is cleared.
    EXPECT_EQ(SmoothDamp(Zero, Right, rush, 0.5f, 0.1f), Right);
    EXPECT_EQ(rush, Zero);

    value = velocity = 0.0f;
    for (int i = 0; i < 100; ++i)
        value = SmoothDamp(value, 100.0f, velocity, 0.1f, 0.01f, 2.0f);
    // One second at a top speed of 2 can cover at most 2 units; the lower bound shows that the
    // limit is nearly reached.
    EXPECT_THAT(value, testing::AllOf(testing::Gt(1.5f), testing::Le(2.0f)));
}

TEST(Math, NoiseIsContinuousAndUsesItsRange) {
    // Each extreme starts at the opposite end of the range, so that samples can only widen the
    // span.
    float low = 1.0f;
    float high = 0.0f;
    for (float x = -50.0f; x < 50.0f; x += 0.01f) {
        const float value = Noise(x, 0.7f * x);
        ASSERT_NEAR(value, Noise(x + 0.01f, 0.7f * x), 0.03f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.2f);
    EXPECT_GT(high, 0.8f);
}

TEST(Curve, InterpolatesClampsLoopsAndSteps) {
    EXPECT_EQ(Curve().Evaluate(1), 0.0f);
    Curve line{{1, 10}, {3, 20}};
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_EQ(line.Evaluate(-5), 10.0f);
    EXPECT_EQ(line.Evaluate(9), 20.0f);
    line.Wrap = Curve::WrapMode::Loop;
    // The keys span 2, so -0.5 wraps to 1.5, a quarter of the way from 10 to 20.
    EXPECT_FLOAT_EQ(line.Evaluate(-0.5f), 12.5f);

    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 2, 1).Evaluate(0.5f), SmoothStep(0, 1, 0.25f));
    // An infinite slope holds the first value until the next key is reached.
    EXPECT_EQ(Curve::FromKeys({{0, 1, 0, Infinity}, {1, 5}}).Evaluate(0.99f), 1.0f);

    Curve hill{{0, 0}, {2, 0}};
    EXPECT_EQ(hill.AddKey(1, 1), 1);
    EXPECT_EQ(hill.AddKey(1, 7), -1);
    EXPECT_EQ(hill, (Curve{{0, 0}, {1, 1}, {2, 0}}));
    // Adding the middle key must also renew its neighbours' slopes: with 1 at the start and 0 at
    // the top, the curve gives 0.5 + 0.125 * (1 - 0) = 0.625, where a straight line would give
    // 0.5.
    EXPECT_FLOAT_EQ(hill.Evaluate(0.5f), 0.625f);
}

TEST(Color, ParsesAndBlends) {
    EXPECT_EQ(Color::Parse("#f80")->ToHex(), "FF8800FF");
    // Each short digit is doubled, and a missing alpha becomes FF. In the packed form red is the
    // lowest byte.
    EXPECT_EQ(Color::Parse("10203040")->Packed(), 0x40302010u);
    for (const char* bad : {"", "#12345", "#12345g", "#-1-1-1"})
        EXPECT_FALSE(Color::Parse(bad)) << bad;
    EXPECT_EQ(Color::FromHsv(1.0f / 3.0f, 1, 1).ToHex(), "00FF00FF");
    EXPECT_NEAR(Color::Gray.ToLinear().R, 0.214f, 1e-3f);

    const Gradient gradient{{{0.5f, Color::Black}, {1.0f, Color::White}}};
    EXPECT_EQ(gradient.Evaluate(0.0f), Color::Black);
    EXPECT_EQ(gradient.Evaluate(0.75f), Color::Gray);
}

TEST(Bounds, MeetRaysAndFrustums) {
    const Bounds box({0, 0, 10}, {2, 2, 4});
    EXPECT_EQ(box.Raycast({Zero, Forward}), 8.0f);
    EXPECT_FALSE(box.Raycast({Zero, Back}));
    EXPECT_FALSE(box.Raycast({3.0f * Up, Forward}));
    EXPECT_EQ(Plane(Up, Down).Raycast({Up, Down}), 2.0f);
    // The quarter turn carries the centre from z = 10 to x = 10 and swaps the half sizes 1 and 2,
    // so the maximum is (10 + 2, 1 + 1, 1).
    EXPECT_THAT(box.Transformed(Compose(Up, Euler(0, 90, 0))).Max(), IsNear(Vec3(12, 2, 1)));

    // With a 90 degree view the side planes lie at x = z. The box at 11.5 reaches in with its
    // corner (10.5, 11), while the one at 12.5 has its nearest corner at (11.5, 11) and stays out.
    const Frustum frustum = Frustum::FromMatrix(glm::perspectiveLH_NO(Pi / 2.0f, 1.0f, 1.0f, 100.0f));
    EXPECT_TRUE(frustum.Intersects(Bounds({11.5f, 0, 10}, 2.0f * One)));
    for (const Vec3& outside : {Vec3(12.5f, 0, 10), Vec3(0, -12.5f, 10), Vec3(0, 0, -1), Vec3(0, 0, 102)})
        EXPECT_FALSE(frustum.Intersects(Bounds(outside, 2.0f * One)));
}

TEST(Random, RepeatsForASeedAndKeepsToItsRanges) {
    Random::Seed(7);
    RandomGenerator twin(7);
    EXPECT_EQ(Random::Value(), twin.Value());

    std::set<int> rising;
    std::set<int> falling;
    for (int i = 0; i < 200; ++i) {
        // The first bound is included and the second is not, whichever is larger: (-1, 2) gives -1
        // to 1, and (2, -1) gives 2 down to 0.
        rising.insert(Random::Range(-1, 2));
        falling.insert(Random::Range(2, -1));
        ASSERT_EQ(Random::Range(4, 4), 4);
        ASSERT_EQ(Random::Range(0.3f, 0.3f), 0.3f);
        ASSERT_NEAR(Random::Range(3.0f, 1.0f), 2.0f, 1.0f);
    }
    EXPECT_THAT(rising, ElementsAre(-1, 0, 1));
    EXPECT_THAT(falling, ElementsAre(0, 1, 2));
}

TEST(OrderedMap, KeepsTheOrderOfInsertionThroughChanges) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    // Assigning to an existing key keeps its place; only erasing and adding it again moves it to
    // the end.
    map.insert_or_assign("c", 4);
    EXPECT_FALSE(map.emplace("b", 9).second);
    map.erase("a");
    map["a"] = 5;
    EXPECT_THAT(map, ElementsAre(Pair("c", 4), Pair("b", 3), Pair("a", 5)));
    EXPECT_THROW(map.at("z"), std::out_of_range);
    EXPECT_THAT((OrderedSet<int>{3, 1, 3, 2}), ElementsAre(3, 1, 2));
}

} // namespace
} // namespace Platform
