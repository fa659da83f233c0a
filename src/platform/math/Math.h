// Vectors, rotations and the scalar helpers around them, all in 32-bit floats.
//
// Space is left-handed: x right, y up, z forward, and Cross(Right, Up) is Forward. Angles are in degrees unless a
// name says otherwise. Euler angles apply z, then x, then y: +x is nose down, +y turns right, +z leans left.
// `a * b` applies the rotation b first. Note that Quat's constructor takes w first.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace Platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace Math {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2.0f * Pi;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxFloat = std::numeric_limits<float>::max();
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min(); ///< The smallest float above zero.
inline constexpr float TinyLength = 1e-5f; ///< A vector no longer than this has no direction.

inline constexpr Vec3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Scalars

/// Tests the minimum first and, unlike std::clamp, allows min > max.
template<class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// 1 for zero.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
constexpr float Square(float value) {
    return value * value;
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where the value lies between a and b, in 0..1; 0 for an empty range.
constexpr float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
/// Eases from one value to the other as t goes from 0 to 1.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}
/// Wraps into 0..length, negative values too.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
inline float PingPong(float value, float length) {
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}
/// Equal but for rounding: within a millionth of the larger.
inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::fmax(1e-6f * std::fmax(std::abs(a), std::abs(b)), 8.0f * Epsilon);
}
/// In radians; the argument is clamped to -1..1.
inline float Asin(float value) {
    return std::asin(Clamp(value, -1.0f, 1.0f));
}
inline float Acos(float value) {
    return std::acos(Clamp(value, -1.0f, 1.0f));
}

/// Drops the fraction. Unlike a cast it is defined everywhere: NaN and values out of range give the lowest int.
constexpr int ToInt(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<int>(value) : std::numeric_limits<int>::min();
}
/// Halves go to the even neighbour.
inline float Round(float value) {
    return std::nearbyint(value);
}
inline int RoundToInt(float value) {
    return ToInt(Round(value));
}
inline int FloorToInt(float value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

/// The shortest turn from one angle to another, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Critically damped smoothing that never overshoots. The caller keeps the velocity between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = Infinity);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

/// Smooth gradient noise in 0..1, with features about one unit wide; 0.5 at whole coordinates.
float Noise(float x, float y);

// Vectors

template<int N>
using Vec = glm::vec<N, float>;

template<int N>
float Dot(Vec<N> a, Vec<N> b) {
    return glm::dot(a, b);
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}
template<int N>
float LengthSquared(Vec<N> v) {
    return Dot(v, v);
}
template<int N>
float Length(Vec<N> v) {
    return std::sqrt(Dot(v, v));
}
template<int N>
float DistanceSquared(Vec<N> a, Vec<N> b) {
    return LengthSquared(b - a);
}
template<int N>
float Distance(Vec<N> a, Vec<N> b) {
    return Length(b - a);
}
/// Zero for a zero or tiny vector.
template<int N>
Vec<N> Normalized(Vec<N> v) {
    const float length = Length(v);
    return length > TinyLength ? v / length : Vec<N>(0.0f);
}
template<int N>
Vec<N> ClampLength(Vec<N> v, float maxLength) {
    return LengthSquared(v) > Square(maxLength) ? v * (maxLength / Length(v)) : v;
}
template<int N>
bool Approximately(Vec<N> a, Vec<N> b) {
    return DistanceSquared(a, b) < Square(TinyLength);
}
template<int N>
bool IsFinite(Vec<N> v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}
template<int N>
Vec<N> LerpUnclamped(Vec<N> a, Vec<N> b, float t) {
    return a + (b - a) * t;
}
template<int N>
Vec<N> Lerp(Vec<N> a, Vec<N> b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
template<int N>
Vec<N> MoveTowards(Vec<N> current, Vec<N> target, float maxDistance) {
    const float distance = Distance(current, target);
    return distance == 0.0f || distance <= maxDistance ? target
                                                       : current + (target - current) * (maxDistance / distance);
}
/// The part of v along an axis of any length; zero for a zero axis.
inline Vec3 Project(Vec3 v, Vec3 axis) {
    const float lengthSquared = LengthSquared(axis);
    return lengthSquared < std::numeric_limits<float>::min() ? Zero : axis * (Dot(v, axis) / lengthSquared);
}
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}
inline Vec3 Reflect(Vec3 v, Vec3 unitNormal) {
    return v - unitNormal * (2.0f * Dot(v, unitNormal));
}
/// Some unit vector at right angles to v.
Vec3 Perpendicular(Vec3 v);

/// In 0..180; 0 when either vector is zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
/// Positive from +x towards +y.
float SignedAngle(Vec2 from, Vec2 to);
/// The whole angle between the vectors, negative when the turn goes against the axis.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Turns the direction and interpolates the length.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta);

// Rotations

inline float Dot(Quat a, Quat b) {
    return glm::dot(a, b);
}
/// Of a unit rotation.
inline Quat Inverse(Quat q) {
    return glm::conjugate(q);
}
/// The identity for zero.
inline Quat Normalized(Quat q) {
    return glm::normalize(q);
}
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
/// Each in [0, 360).
Vec3 EulerAngles(Quat q);
/// The axis may have any length; a zero axis gives the identity.
Quat AngleAxis(float degrees, Vec3 axis);
/// The angle is in 0..360; with no turn the axis is Right.
void ToAngleAxis(Quat q, float& degrees, Vec3& axis);
Quat FromToRotation(Vec3 from, Vec3 to);
/// The identity for a zero direction, and never NaN.
Quat LookRotation(Vec3 forward, Vec3 up = Up);
/// In 0..180.
float Angle(Quat a, Quat b);
/// These take the short way round.
Quat LerpUnclamped(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);
inline Quat Lerp(Quat a, Quat b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
inline Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// Matrices

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = One);
inline Vec3 TransformPoint(const Mat4& matrix, Vec3 point) {
    return Vec3(matrix * Vec4(point, 1.0f));
}
inline Vec3 TransformVector(const Mat4& matrix, Vec3 vector) {
    return Vec3(matrix * Vec4(vector, 0.0f));
}

} // namespace Math
} // namespace Platform
