// The game's shared constants and small numeric helpers.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Bounds.h"
#include "platform/math/Math.h"

namespace Orvo::Utils::MathUtils {

inline constexpr float G_MASS_TO_FORCE = 9.807f; ///< Kilograms to newtons.
inline constexpr float MS_TO_KMH = 3.6f;
inline constexpr float MS_TO_MPH = 2.23694f;
inline constexpr float B_TO_MB = 1.0f / (1 << 20);
inline constexpr int FloatArithmeticPrecision = 7; ///< The most decimals that Round honours.

// The columns of a transform matrix.
inline constexpr int MatrixRight = 0;
inline constexpr int MatrixUp = 1;
inline constexpr int MatrixForward = 2;
inline constexpr int MatrixTranslation = 3;

inline constexpr float EPS1 = 1e-1f;
inline constexpr float EPS2 = 1e-2f;
inline constexpr float EPS3 = 1e-3f;
inline constexpr float EPS4 = 1e-4f;
inline constexpr float EPS5 = 1e-5f;
inline constexpr float EPS6 = 1e-6f;
inline constexpr float EPS7 = 1e-7f;
inline constexpr float EPS8 = 1e-8f;
inline constexpr float EPS9 = 1e-9f;
inline constexpr float EPS10 = 1e-10f;

// Geometry. A "segment" here is the whole line through a and b: nothing is clamped to its ends.

/// Flattened and, unless next to nothing is left, normalised.
Vec3 PlaceVectorOnXZ(Vec3 v);
inline float SquareDistance2D(Vec3 p1, Vec3 p2) {
    return Math::Square(p1.x - p2.x) + Math::Square(p1.z - p2.z);
}
float DistanceToLine(const Ray& ray, Vec3 p);
float DistanceToSegment(Vec3 a, Vec3 b, Vec3 p);
/// Positive when p is to the right of the way from a to b, seen from above.
float DistanceToSegmentWith2DSideSign(Vec3 a, Vec3 b, Vec3 p, bool drawDebug = false);
/// These three are positive to the left.
float DistanceToLineWith2DSideSignBug(const Ray& ray, Vec3 p);
float DistanceToSegmentWith2DSideSignBug(Vec3 a, Vec3 b, Vec3 p);
float PointSide2DOnSegment(Vec3 a, Vec3 b, Vec3 p);
Vec3 FindClosestPointInSegment(Vec3 p, Vec3 a, Vec3 b);
/// At right angles to `second` and as long, in the plane of the two, pointing away from `first`.
Vec3 OrthoNormalize(Vec3 first, Vec3 second);

// Rotations

/// Damps each component. `deriv` is their rate of change, which the caller keeps; start it at Quat(0, 0, 0, 0).
Quat SmoothDamp(Quat rot, Quat target, Quat& deriv, float smoothTime, float deltaTime);
/// Over the frame's time.
Quat SmoothDamp(Quat rot, Quat target, Quat& deriv, float time);
/// Damps the angle between the two, and stays put within the threshold (degrees).
Quat SlerpDamp(Quat current, Quat target, float smoothTime, float deltaTime, float& velocity, float maxSpeed,
               float rotationThreshold);
inline Quat Difference(Quat a, Quat b) {
    return a * Math::Inverse(b);
}
inline Quat Sum(Quat a, Quat b) {
    return b * a;
}

// Numbers

/// 0 at min and 1 at max; 0 for an empty range.
inline float GetPercentage(float val, float min, float max) {
    return std::abs(max - min) < EPS5 ? 0.0f : (val - min) / (max - min);
}
inline float GetClampedPercentage(float val, float min, float max) {
    return Math::Clamp01(GetPercentage(val, min, max));
}
inline bool FastApproximately(float a, float b, float threshold) {
    return std::abs(a - b) <= threshold;
}
/// Ten to that power; 1 for a negative one.
float GetMultiplier(int decimals);
/// Halves go to the even neighbour.
float Round(float value, int precision);
float RoundDecimals(float value, int decimals);
float FloorDecimals(float value, int decimals);
Vec3 FloorDecimals(Vec3 value, int decimals);
float TruncateDecimals(float value, int decimals);
/// The fraction, with the value's sign.
inline float Decimals(float value) {
    return value - std::trunc(value);
}
/// From one interval (x to y) to another, clamped.
inline float Remap(float value, Vec2 source, Vec2 destination) {
    return Math::Lerp(destination.x, destination.y, Math::InverseLerp(source.x, source.y, value));
}
/// The Hermite curve between two points with tangents, for numbers or vectors.
template<class T>
T CubicInterp(T p0, T t0, T p1, T t1, float a) {
    const float a2 = a * a;
    const float a3 = a2 * a;
    return (2.0f * a3 - 3.0f * a2 + 1.0f) * p0 + (a3 - 2.0f * a2 + a) * t0 + (-2.0f * a3 + 3.0f * a2) * p1 +
           (a3 - a2) * t1;
}
float InterpEaseIn(float a, float b, float alpha, float exp);
float InterpEaseOut(float a, float b, float alpha, float exp);
float InterpEaseInOut(float a, float b, float alpha, float exp);
/// Wraps round on overflow.
int IntPow(int x, unsigned pow);
/// Into [min, max); unchanged unless min < max.
int Wrap(int value, int min, int max);
float Wrap(float value, float min, float max);

// Random

double RandomDouble(double min, double max);
/// The half angles are in degrees, about the world's axes.
Vec3 RandomUnitVectorInCone(Vec3 direction, float horizontalHalfAngle, float verticalHalfAngle);

} // namespace Orvo::Utils::MathUtils
