// The offsets of the parametric modifiers. Each reads a designer's range at a normalised input, through an optional
// curve, and follows that reading smoothly.
#pragma once

#include "platform/math/Curve.h"
#include "render/camera/CameraController.h"

namespace Orvo::Velmora {

struct CameraDataParameter {
    struct Axis {
        /// Goes there at once.
        float Snap(float reading) { return Value = reading; }
        void Reset() { Velocity = Value = 0.0f; }

        float Min = 0.0f;
        float Max = 0.0f;
        float DampTime = 0.0f; ///< Seconds.
        float Velocity = 0.0f;
        float Value = 0.0f;
    };

    virtual ~CameraDataParameter() = default;
    virtual void Reset() = 0;

    static float RemapParameterNormalizedInput(const Platform::Curve& curve, float input) {
        return curve.IsEmpty() ? input : curve.Evaluate(input);
    }

    bool Enabled = false;
    Platform::Curve Curve; ///< From the input to the place in the range.
    /// The range runs from 0 to Min for a negative input and from 0 to Max otherwise. It needs a V-shaped curve.
    bool ConsiderAsSplitIntervals = false;

protected:
    float Factor(float input) const { return RemapParameterNormalizedInput(Curve, input); }
    /// The two ends to interpolate between.
    template<class T>
    std::pair<T, T> Ends(float input, const T& first, const T& second, const T& neutral) const {
        return ConsiderAsSplitIntervals ? std::pair(neutral, input < 0.0f ? first : second) : std::pair(first, second);
    }
};

/// Degrees of field of view. It is never split.
struct FloatCameraDataParameter final : CameraDataParameter {
    float GetLerpValue(float input) const { return Math::Lerp(X.Min, X.Max, Factor(input)); }
    float UpdateLinear(float input) { return X.Snap(GetLerpValue(input)); }
    float UpdateSmooth(float input, float deltaTime);
    float Value() const { return X.Value; }
    void Reset() override { X.Reset(); }

    Axis X;
};

struct ThreeAxisCameraDataParameter : CameraDataParameter {
    void Reset() override;

    Axis X, Y, Z;

protected:
    Vec3 Read(float input, float (*interpolate)(float, float, float)) const;
    Vec3 Snap(const Vec3& reading) { return {X.Snap(reading.x), Y.Snap(reading.y), Z.Snap(reading.z)}; }
    Vec3 Approach(const Vec3& reading, float deltaTime, decltype(Math::SmoothDampAngle)* damp);
    Vec3 Values() const { return {X.Value, Y.Value, Z.Value}; }
};

/// Metres, in the camera's offset frame.
struct Vector3CameraDataParameter final : ThreeAxisCameraDataParameter {
    Vec3 GetLerpValue(float input) const { return Read(input, &Math::Lerp); }
    Vec3 UpdateLinear(float input) { return Snap(GetLerpValue(input)); }
    Vec3 UpdateSmooth(float input, float deltaTime) {
        return Approach(GetLerpValue(input), deltaTime, &Math::SmoothDamp);
    }
    Vec3 Value() const { return Values(); }
};

/// A rotation whose Euler angles are read and smoothed one by one.
struct QuaternionCameraDataParameter final : ThreeAxisCameraDataParameter {
    Quat GetLerpValue(float input) const { return Math::Euler(Angles(input)); }
    Quat UpdateLinear(float input) { return Math::Euler(Snap(Angles(input))); }
    Quat UpdateSmooth(float input, float deltaTime) {
        return Math::Euler(Approach(Angles(input), deltaTime, &Math::SmoothDampAngle));
    }
    Quat Value() const { return Math::Euler(Values()); }

private:
    Vec3 Angles(float input) const { return Read(input, &Math::LerpAngle); }
};

/// A rotation that is interpolated as a whole.
struct SlerpQuaternionCameraDataParameter final : CameraDataParameter {
    Quat GetLerpValue(float input) const;
    Quat UpdateLinear(float input) { return _Value = GetLerpValue(input); }
    Quat UpdateSmooth(float input, float deltaTime);
    Quat Value() const { return _Value; }
    void Reset() override { _Value = Math::Identity; }

    Vec2 X, Y, Z;          ///< Each Euler angle at the two ends of the range, in degrees.
    float DampTime = 0.0f; ///< A damping from 0 to 1, despite its name.

private:
    Quat _Value;
};

} // namespace Orvo::Velmora
