/*
 * Computes camera offsets from a normalised input. GetLerpValue finds the place in the range, and
 * UpdateSmooth moves the stored value towards it. Per-axis parameters keep a velocity between
 * updates for this, while the slerped rotation keeps just its last value. Calls to UpdateSmooth
 * therefore build on one another until a Reset.
 */
#include "render/camera/modifiers/CameraDataParameters.h"

namespace Orvo::Velmora {

// Value and Velocity are left out because they are running state, not settings.
REFLECT(CameraDataParameter::Axis) {
    FIELD(Min);
    FIELD(Max);
    FIELD(DampTime);
}

REFLECT(CameraDataParameter) {
    FIELD(Enabled);
    FIELD(Curve);
    FIELD(ConsiderAsSplitIntervals);
}

REFLECT(FloatCameraDataParameter, CameraDataParameter) {
    FIELD(X);
}

REFLECT(ThreeAxisCameraDataParameter, CameraDataParameter) {
    FIELD(X);
    FIELD(Y);
    FIELD(Z);
}
REFLECT(Vector3CameraDataParameter, ThreeAxisCameraDataParameter) {}
REFLECT(QuaternionCameraDataParameter, ThreeAxisCameraDataParameter) {}

REFLECT(SlerpQuaternionCameraDataParameter, CameraDataParameter) {
    FIELD(X);
    FIELD(Y);
    FIELD(Z);
    FIELD(DampTime);
}

float FloatCameraDataParameter::UpdateSmooth(float input, float deltaTime) {
    return X.Value = Math::SmoothDamp(X.Value, GetLerpValue(input), X.Velocity, X.DampTime, deltaTime);
}

void ThreeAxisCameraDataParameter::Reset() {
    for (Axis* axis : {&X, &Y, &Z})
        axis->Reset();
}

Vec3 ThreeAxisCameraDataParameter::Read(float input, float (*interpolate)(float, float, float)) const {
    // A split range of -2 to 4 with a V-shaped curve gives -1 at input -0.5 and 2 at input 0.5, as
    // both sides start from 0.
    const auto [from, to] = Ends(input, Vec3(X.Min, Y.Min, Z.Min), Vec3(X.Max, Y.Max, Z.Max), Math::Zero);
    // One factor serves all three axes, so they move through their ranges together.
    const float factor = Factor(input);
    return {interpolate(from.x, to.x, factor), interpolate(from.y, to.y, factor), interpolate(from.z, to.z, factor)};
}

Vec3 ThreeAxisCameraDataParameter::Approach(const Vec3& reading, float deltaTime,
                                            decltype(Math::SmoothDampAngle)* damp) {
    // The axes are visited in the order of the reading's components, which i counts along. The
    // damp function is passed in so that angles can take the short way round where lengths must
    // not.
    for (int i = 0; Axis * axis : {&X, &Y, &Z})
        axis->Value = damp(axis->Value, reading[i++], axis->Velocity, axis->DampTime, deltaTime, Math::Infinity);
    return Values();
}

Quat SlerpQuaternionCameraDataParameter::GetLerpValue(float input) const {
    // In these fields x holds the angle at the first end and y the one at the second.
    const auto [from, to] = Ends(input, Math::Euler(X.x, Y.x, Z.x), Math::Euler(X.y, Y.y, Z.y), Math::Identity);
    return Math::Slerp(from, to, Factor(input));
}

Quat SlerpQuaternionCameraDataParameter::UpdateSmooth(float input, float deltaTime) {
    // Covers a share of the remaining turn in each update, so no velocity needs to be stored.
    return _Value = Math::Slerp(_Value, GetLerpValue(input), DampingFactor(DampTime, deltaTime));
}

} // namespace Orvo::Velmora
