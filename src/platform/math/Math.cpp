/*
 * Smooths values over time, makes gradient noise, and measures, builds and blends rotations. The
 * functions keep no state of their own: what lasts between frames is the velocity that the caller
 * passes to the smoothing functions by reference. Scalar, angle and vector smoothing share one
 * damping template. Turns from one direction to another measure an angle, choose an axis and hand
 * both to AngleAxis, so the angle travels in degrees until that last step.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cstdint>

namespace Platform::Math {
namespace {

constexpr float MinSmoothTime = 1e-4f;

/// Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing".
template<class T>
T Damp(T current, T target, T& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(smoothTime, MinSmoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    T change = current - target;
    T goal = target;
    // Limits speed by pulling the goal closer: maxSpeed 2 and smoothTime 0.5 put it at most 1 unit
    // from current. Goal and change must shift together, so that goal + change is still current
    // and a zero deltaTime moves nothing.
    if (const float maxChange = maxSpeed * smoothTime; glm::length(change) > maxChange) {
        change *= maxChange / glm::length(change);
        goal = current - change;
    }
    const T temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const T result = goal + (change + temp) * decay;

    // A positive dot product means that the step went past the real target, not just the nearer
    // goal. It lands there and drops the velocity, which would otherwise carry it on.
    if (glm::dot(target - current, result - target) > 0.0f) {
        velocity = T(0.0f);
        return target;
    }
    return result;
}

/// One of eight unit vectors, chosen by a hash of the lattice point.
Vec2 LatticeGradient(float x, float y) {
    constexpr float Diagonal = std::numbers::sqrt2_v<float> / 2.0f;
    static constexpr Vec2 Directions[] = {{1.0f, 0.0f},  {Diagonal, Diagonal},   {0.0f, 1.0f},  {-Diagonal, Diagonal},
                                          {-1.0f, 0.0f}, {-Diagonal, -Diagonal}, {0.0f, -1.0f}, {Diagonal, -Diagonal}};
    // Unsigned arithmetic lets negative coordinates and overflowing products wrap in a defined
    // way.
    uint32_t hash =
        static_cast<uint32_t>(ToInt(x)) * 0x9E3779B1u ^ (static_cast<uint32_t>(ToInt(y)) + 1u) * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    // The top three bits give an index of 0 to 7, matching the eight directions.
    return Directions[hash >> 29];
}

/// The axis about which the shortest turn from one unit vector to another goes.
Vec3 TurnAxis(Vec3 from, Vec3 to) {
    const Vec3 axis = Cross(from, to);
    // The cross product vanishes for parallel and for opposite vectors. An opposite pair still
    // needs an axis for its half turn, and any perpendicular one will do.
    return LengthSquared(axis) > 1e-14f ? axis : Perpendicular(from);
}

float WrapDegrees(float radians) {
    // Rounding noise just below zero would otherwise read back as a whole turn.
    constexpr float Noise = 1e-4f;
    const float degrees = radians * RadToDeg;
    // Adding one turn is enough because the callers pass arc tangents, which lie within half a
    // turn of zero: -90 becomes 270.
    return degrees < -Noise ? degrees + 360.0f : std::max(0.0f, degrees);
}

} // namespace

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach it returns the target as given; otherwise the result is not wrapped. From 350
    // towards 10, a step of 30 gives 10 and a step of 5 gives 355.
    return std::abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Damp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Restates the target as the nearest equivalent angle, so the result can leave 0..360: from
    // 350 to 10 it settles at 370.
    return Damp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime, Infinity);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    return Damp(current, target, velocity, smoothTime, deltaTime, Infinity);
}

float Noise(float x, float y) {
    const Vec2 cell(std::floor(x), std::floor(y));
    const Vec2 offset = Vec2(x, y) - cell;
    // This curve has zero slope and curvature at 0 and 1, so neighbouring cells join without a
    // visible seam.
    const Vec2 fade = offset * offset * offset * (offset * (offset * 6.0f - 15.0f) + 10.0f);
    const auto corner = [&](float dx, float dy) {
        return Dot(LatticeGradient(cell.x + dx, cell.y + dy), offset - Vec2(dx, dy));
    };
    const float value = LerpUnclamped(LerpUnclamped(corner(0, 0), corner(1, 0), fade.x),
                                      LerpUnclamped(corner(0, 1), corner(1, 1), fade.x), fade.y);
    // With unit gradients the value stays within half the root of two.
    return Clamp01(0.5f + value / std::numbers::sqrt2_v<float>);
}

Vec3 Perpendicular(Vec3 v) {
    // Crossing with Up loses precision as v nears the vertical, so Forward takes over there. A
    // zero v fails the strict comparison, gives a zero product and ends as Right.
    const Vec3 across = Normalized(Cross(std::abs(v.y) < 0.9f * Length(v) ? Up : Forward, v));
    return across == Zero ? Right : across;
}

// The arc tangent keeps its precision at small angles, where the arc cosine of a dot product has none left.
float Angle(Vec3 from, Vec3 to) {
    const float sine = Length(Cross(from, to));
    const float cosine = Dot(from, to);
    // Both terms carry the same product of lengths, which cancels, so the inputs need not be unit
    // vectors. The test matters for zero vectors: a cosine of negative zero would read as 180.
    return sine == 0.0f && cosine == 0.0f ? 0.0f : std::atan2(sine, cosine) * RadToDeg;
}

float Angle(Vec2 from, Vec2 to) {
    return Angle(Vec3(from, 0.0f), Vec3(to, 0.0f));
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Sign gives 1 for zero, so an exact half turn counts as positive.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

float SignedAngle(Vec2 from, Vec2 to) {
    return SignedAngle(Vec3(from, 0.0f), Vec3(to, 0.0f), Forward);
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    const Vec3 from = Normalized(a);
    const Vec3 to = Normalized(b);
    if (from == Zero || to == Zero)
        return Lerp(a, b, t);
    // Halfway from (2, 0, 0) to (0, 4, 0) is a vector of length 3 at 45 degrees.
    return AngleAxis(Angle(from, to) * Clamp01(t), TurnAxis(from, to)) * from * Lerp(Length(a), Length(b), t);
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta) {
    const Vec3 from = Normalized(current);
    const Vec3 to = Normalized(target);
    if (from == Zero || to == Zero)
        return MoveTowards(current, target, maxLengthDelta);
    // The limit arrives in radians but Angle and AngleAxis use degrees. Taking the smaller one
    // stops the turn at the target.
    const Quat turn = AngleAxis(std::min(Angle(from, to), maxRadians * RadToDeg), TurnAxis(from, to));
    return turn * from * MoveTowards(Length(current), Length(target), maxLengthDelta);
}

Quat Euler(Vec3 degrees) {
    const Vec3 half = degrees * (0.5f * DegToRad);
    const Quat x(std::cos(half.x), std::sin(half.x), 0.0f, 0.0f);
    const Quat y(std::cos(half.y), 0.0f, std::sin(half.y), 0.0f);
    const Quat z(std::cos(half.z), 0.0f, 0.0f, std::sin(half.z));
    return y * x * z;
}

Vec3 EulerAngles(Quat q) {
    constexpr float GimbalLock = 1e-3f;
    const Mat3 axes = glm::mat3_cast(Normalized(q));
    const Vec3 right = axes[0];
    const Vec3 up = axes[1];
    const Vec3 forward = axes[2];

    // Lean turns about forward and so leaves it in place; pitch and heading can be read from
    // forward alone. As level is never negative, pitch stays within 90 degrees of the horizon:
    // Euler(120, 0, 0) reads back as (60, 180, 180).
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = WrapDegrees(std::atan2(-forward.y, level));
    // Pointing straight up or down, heading and lean are one and the same turn: call it all heading.
    if (level < GimbalLock)
        return {pitch, WrapDegrees(std::atan2(-right.z, right.x)), 0.0f};
    return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float length = Length(axis);
    if (length == 0.0f)
        return Identity;
    return glm::angleAxis(degrees * DegToRad, axis / length);
}

void ToAngleAxis(Quat q, float& degrees, Vec3& axis) {
    const Vec3 vector(q.x, q.y, q.z);
    const float sine = Length(vector);
    // A negative w gives more than 180 degrees, so this is not always the short way round.
    degrees = 2.0f * std::atan2(sine, q.w) * RadToDeg;
    axis = sine > 0.0f ? vector / sine : Right;
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    // An infinite component survives the zero test, because Normalized then divides infinity by
    // infinity and yields NaN.
    if (forward == Zero || !IsFinite(forward))
        return Identity;
    const Vec3 right = Normalized(Cross(Normalized(up), forward));
    // No right vector exists when up is zero or parallel to forward; the shortest turn from
    // Forward serves instead.
    if (right == Zero || !IsFinite(right))
        return FromToRotation(Forward, forward);
    // The given up is only a hint: the matrix needs three perpendicular columns, so up is derived
    // again.
    return Normalized(glm::quat_cast(Mat3(right, Cross(forward, right), forward)));
}

float Angle(Quat a, Quat b) {
    if (a == b)
        return 0.0f;
    const Quat turn = Inverse(a) * b;
    // q and -q are the same rotation; the absolute w folds both into 0..180.
    return 2.0f * std::atan2(Length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RadToDeg;
}

Quat LerpUnclamped(Quat a, Quat b, float t) {
    return Normalized(a * (1.0f - t) + b * (t * Sign(Dot(a, b))));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    constexpr float NearlyParallel = 0.9999f;
    const float dot = Dot(a, b);
    // For nearly equal rotations both sines below approach zero and the sum is too small to
    // normalise precisely.
    if (std::abs(dot) > NearlyParallel)
        return LerpUnclamped(a, b, t);
    const float angle = Acos(std::abs(dot));
    // The usual division by sin(angle) is left to Normalized.
    return Normalized(a * std::sin((1.0f - t) * angle) + b * (std::sin(t * angle) * Sign(dot)));
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Testing for zero first avoids a division by zero when maxDegrees is negative. With 90
    // degrees to go and a limit of 30, t is 1/3.
    return angle == 0.0f || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    // Expects a unit rotation, as nothing here normalises it.
    const Mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0.0f), Vec4(axes[1] * scale.y, 0.0f), Vec4(axes[2] * scale.z, 0.0f),
            Vec4(position, 1.0f)};
}

} // namespace Platform::Math
