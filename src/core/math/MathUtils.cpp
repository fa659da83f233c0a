/*
 * Measures distances and sides of lines, damps rotations, and rounds, eases, wraps and randomises
 * numbers. The signed distances share one cross product, whose length gives the distance and whose
 * y gives the side. The decimal helpers scale by a power of ten, cut or round, and scale back. The
 * functions keep no state: the damping ones store their rate of change in a variable of the
 * caller's, which must be passed again on the next step.
 */
#include "core/math/MathUtils.h"

#include "platform/graphics/DebugDraw.h"
#include "platform/math/Random.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <array>

namespace Orvo::Utils::MathUtils {
namespace {

constexpr int DebugLineCount = 10;
constexpr float DebugLineSpacing = 0.1f;

/// As long as the distance from the line, and pointing up when p is to its right.
Vec3 Across(const Ray& line, Vec3 p) {
    // For a line along +z and a point 2 units along +x from its origin this is (0, 2, 0). The
    // length equals the distance only for a Direction of length 1.
    return Math::Cross(line.Direction, p - line.Origin);
}

Ray LineThrough(Vec3 a, Vec3 b) {
    return {a, b - a};
}

} // namespace

Vec3 PlaceVectorOnXZ(Vec3 v) {
    const Vec3 flat(v.x, 0.0f, v.z);
    // The squared length is compared, so the cut lies at a length of 1e-5. A vector that points
    // straight up comes back as zero instead of being divided by zero.
    return Math::LengthSquared(flat) > EPS10 ? flat / Math::Length(flat) : flat;
}

float DistanceToLine(const Ray& ray, Vec3 p) {
    return Math::Length(Across(ray, p));
}

float DistanceToSegment(Vec3 a, Vec3 b, Vec3 p) {
    return DistanceToLine(LineThrough(a, b), p);
}

float DistanceToSegmentWith2DSideSign(Vec3 a, Vec3 b, Vec3 p, bool drawDebug) {
    const Vec3 projection = FindClosestPointInSegment(p, a, b);
    // The flag sits in the loop condition, so nothing is drawn without it. With it, ten parallel
    // lines are stacked from 0 to 0.9 units up.
    for (int i = 0; drawDebug && i < DebugLineCount; ++i) {
        const Vec3 lift = Math::Up * (DebugLineSpacing * static_cast<float>(i));
        DebugDraw::Line(projection + lift, p + lift, Color::Blue);
    }
    // The distance includes the difference in height; only the sign is judged from above.
    return Math::Distance(projection, p) * Math::Sign(Across(LineThrough(a, b), p).y);
}

float DistanceToLineWith2DSideSignBug(const Ray& ray, Vec3 p) {
    const Vec3 across = Across(ray, p);
    // The minus makes the sign the opposite of DistanceToSegmentWith2DSideSign, so one cannot
    // replace the other without negating the result.
    return Math::Length(across) * Math::Sign(-across.y);
}

float DistanceToSegmentWith2DSideSignBug(Vec3 a, Vec3 b, Vec3 p) {
    return DistanceToLineWith2DSideSignBug(LineThrough(a, b), p);
}

float PointSide2DOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    return Math::Sign(-Math::Cross(Math::Normalized(b - a), Math::Normalized(p - a)).y);
}

// The point comes first here but last in the distance functions, and since all three are Vec3 the
// compiler does not notice a mix-up.
Vec3 FindClosestPointInSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Ray line = LineThrough(a, b);
    return line.PointAt(Math::Dot(p - a, line.Direction));
}

Vec3 OrthoNormalize(Vec3 first, Vec3 second) {
    // The inner product is the normal of the plane of the two vectors. For first (1, 0, 0) and
    // second (0, 2, 0) the normal is (0, 0, 1) and the result (-2, 0, 0). Parallel vectors span no
    // plane and give no useful direction.
    return Math::Cross(Math::Normalized(Math::Cross(Math::Normalized(first), second)), second);
}

Quat SmoothDamp(Quat rot, Quat target, Quat& deriv, float smoothTime, float deltaTime) {
    // The rate at the end is divided by deltaTime, so a step of no length must leave here, with
    // deriv untouched.
    if (deltaTime == 0.0f)
        return rot;
    // A quaternion and its negative are the same rotation. Turning the target's sign towards rot
    // keeps the components from damping the long way round.
    const float side = Math::Dot(rot, target) > 0.0f ? 1.0f : -1.0f;
    Quat result;
    for (int i = 0; i < Quat::length(); ++i)
        result[i] = Math::SmoothDamp(rot[i], side * target[i], deriv[i], smoothTime, deltaTime);
    result = Math::Normalized(result);
    // Normalising has altered the components, so the rate is taken again from the change that
    // really happened. The next step then continues from that.
    deriv = (result - rot) / deltaTime;
    return result;
}

Quat SmoothDamp(Quat rot, Quat target, Quat& deriv, float time) {
    return SmoothDamp(rot, target, deriv, time, Time::Delta());
}

Quat SlerpDamp(Quat current, Quat target, float smoothTime, float deltaTime, float& velocity, float maxSpeed,
               float rotationThreshold) {
    const float angle = Math::Angle(current, target);
    // Holding the threshold at 0 or above also ensures that the angle is not 0 when it divides
    // below.
    if (angle <= std::max(rotationThreshold, 0.0f))
        return current;
    const float remaining = Math::SmoothDampAngle(angle, 0.0f, velocity, smoothTime, deltaTime, maxSpeed);
    // If 30 of 40 degrees remain after damping, the rotation moves a quarter of the way to the
    // target.
    return Math::Slerp(current, target, 1.0f - remaining / angle);
}

float GetMultiplier(int decimals) {
    constexpr std::array Common{1.0f, 10.0f, 100.0f, 1000.0f, 10000.0f};
    return decimals < std::ssize(Common) ? Common[std::max(decimals, 0)]
                                         : std::pow(10.0f, static_cast<float>(decimals));
}

float Round(float value, int precision) {
    // A negative precision works here, unlike in RoundDecimals: -2 scales by 0.01 and turns 1234
    // into 1200.
    const float multiplier = std::pow(10.0f, static_cast<float>(std::min(precision, FloatArithmeticPrecision)));
    return Math::Round(value * multiplier) / multiplier;
}

float RoundDecimals(float value, int decimals) {
    const float multiplier = GetMultiplier(decimals);
    return Math::Round(value * multiplier) / multiplier;
}

float FloorDecimals(float value, int decimals) {
    const float multiplier = GetMultiplier(decimals);
    // Goes down for negative values too: -1.25 at one decimal becomes -13 / 10, which is -1.3.
    return std::floor(value * multiplier) / multiplier;
}

Vec3 FloorDecimals(Vec3 value, int decimals) {
    return {FloorDecimals(value.x, decimals), FloorDecimals(value.y, decimals), FloorDecimals(value.z, decimals)};
}

float TruncateDecimals(float value, int decimals) {
    const float multiplier = GetMultiplier(decimals);
    return static_cast<float>(Math::ToInt(value * multiplier)) / multiplier;
}

float InterpEaseIn(float a, float b, float alpha, float exp) {
    return Math::Lerp(a, b, std::pow(alpha, exp));
}

float InterpEaseOut(float a, float b, float alpha, float exp) {
    return Math::Lerp(a, b, 1.0f - std::pow(1.0f - alpha, exp));
}

float InterpEaseInOut(float a, float b, float alpha, float exp) {
    // Each half of alpha is stretched to 0..1, eased, and squeezed into its half of the result.
    // With exp 2, alpha 0.25 gives 0.125 and 0.75 gives 0.875, so the halves meet at 0.5.
    const float t = alpha < 0.5f ? 0.5f * InterpEaseIn(0.0f, 1.0f, 2.0f * alpha, exp)
                                 : 0.5f * InterpEaseOut(0.0f, 1.0f, 2.0f * alpha - 1.0f, exp) + 0.5f;
    return Math::Lerp(a, b, t);
}

int IntPow(int x, unsigned pow) {
    // Unsigned arithmetic, because overflow of a signed int is undefined. The bits of pow choose
    // the squares to multiply: 3 to the power 5 (binary 101) is 3 * 81 = 243.
    unsigned result = 1;
    for (auto square = static_cast<unsigned>(x); pow != 0; pow >>= 1, square *= square) {
        if (pow & 1)
            result *= square;
    }
    return static_cast<int>(result);
}

int Wrap(int value, int min, int max) {
    if (min >= max)
        return value;
    // In 64 bits, because the distance between two ints may not fit in an int.
    const int64_t range = int64_t{max} - min;
    // The remainder takes the sign of the dividend, hence the added range: -1 in [0, 5) gives -1,
    // then 4.
    return static_cast<int>(min + ((int64_t{value} - min) % range + range) % range);
}

float Wrap(float value, float min, float max) {
    if (min >= max || (value >= min && value < max))
        return value;
    const float wrapped = min + Math::Repeat(value - min, max - min);
    // Rounding can lift a value just below min up to max itself, which lies outside the half-open
    // interval.
    return wrapped >= max ? min : wrapped;
}

double RandomDouble(double min, double max) {
    return (max - min) * Random::Value() + min;
}

Vec3 RandomUnitVectorInCone(Vec3 direction, float horizontalHalfAngle, float verticalHalfAngle) {
    // The two angles are drawn independently, so they spread over a rectangle of angles and not a
    // round cone.
    const float heading = Random::Range(-1.0f, 1.0f) * horizontalHalfAngle;
    const float pitch = Random::Range(-1.0f, 1.0f) * verticalHalfAngle;
    return Math::Normalized(Math::Euler(pitch, heading, 0.0f) * Math::Normalized(direction));
}

} // namespace Orvo::Utils::MathUtils
