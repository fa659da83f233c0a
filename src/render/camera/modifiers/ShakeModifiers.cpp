// Two modifiers that keep the camera's offset rotation restless.
#include "core/math/MathUtils.h"
#include "platform/math/Curve.h"
#include "render/camera/modifiers/VehicleBoundModifier.h"

namespace Orvo::Velmora {

/// Shakes along looping curves, weighted by speed and lean.
class VehicleCameraShakeModifier final : public VehicleBoundModifier {
public:
    void OnLoaded() override {
        for (Curve* curve : {&ShakeCurveX, &ShakeCurveY, &ShakeCurveZ})
            curve->Wrap = Curve::WrapMode::Loop;
    }

    void Reset(CameraData&) override {
        Time = 0.0f;
        ShakeRotation = Math::Identity;
    }

    void Modify(float deltaTime, CameraData& data) override {
        if (!DataProvider)
            return;
        UpdateWeights(deltaTime);
        Time += deltaTime;
        Shake = {AngleOf(ShakeCurveX, ShakeBoundsX), AngleOf(ShakeCurveY, ShakeBoundsY),
                 AngleOf(ShakeCurveZ, ShakeBoundsZ)};
        ShakeRotation = Math::Slerp(ShakeRotation, Math::Euler(Shake), DampingFactor(ShakeDamping, deltaTime));

        const Quat offset = data.local->LocalRotation();
        data.local->SetLocalRotation(
            Math::Slerp(offset, offset * ShakeRotation, ShakeBankingAngleContribution * ShakeVehicleSpeedContribution));
    }

    Curve ShakeCurveX; ///< Over seconds; 0 to 1 spans the bounds, which are degrees.
    Vec2 ShakeBoundsX{-0.5f, 0.5f};
    Curve ShakeCurveY;
    Vec2 ShakeBoundsY{-0.5f, 0.5f};
    Curve ShakeCurveZ;
    Vec2 ShakeBoundsZ{-0.5f, 0.5f};
    float ShakeDamping = 0.0f;
    Curve SpeedMultiplier;                   ///< The weight, over the speed's place within its bounds.
    Vec2 VehicleSpeedBounds{200.0f, 250.0f}; ///< km/h.
    Curve BankingAngleMultiplier;
    float VehicleMaxBankingAngle = 10.0f; ///< Degrees.
    Vec2 BankingAngleDamping{0.1f, 1.0f}; ///< Seconds for the lean's weight to fall, and to rise.

private:
    void UpdateWeights(float deltaTime) {
        const float kmh = DataProvider->GetSpeed() * MathUtils::MS_TO_KMH;
        ShakeVehicleSpeedContribution =
            SpeedMultiplier.Evaluate(Math::InverseLerp(VehicleSpeedBounds.x, VehicleSpeedBounds.y, kmh));

        const float lean = Math::InverseLerp(0.0f, VehicleMaxBankingAngle, std::abs(DataProvider->GetBankingAngle()));
        const float target = BankingAngleMultiplier.Evaluate(lean);
        const float smoothTime = target < ShakeBankingAngleContribution ? BankingAngleDamping.x : BankingAngleDamping.y;
        ShakeBankingAngleContribution = Math::SmoothDamp(ShakeBankingAngleContribution, target,
                                                         ShakeBankingAngleContributionVelocity, smoothTime, deltaTime);
    }

    /// A curve holds its first value until its first key, and loops only after its last.
    float AngleOf(const Curve& curve, const Vec2& bounds) const {
        return Math::Lerp(bounds.x, bounds.y, curve.Evaluate(std::max(Time, curve.StartTime())));
    }

    float Time = 0.0f;
    Vec3 Shake;
    float ShakeVehicleSpeedContribution = 0.0f;
    float ShakeBankingAngleContribution = 0.0f;
    float ShakeBankingAngleContributionVelocity = 0.0f;
    Quat ShakeRotation;
};

REFLECT(VehicleCameraShakeModifier, VehicleBoundModifier) {
    FIELD(ShakeCurveX);
    FIELD(ShakeBoundsX);
    FIELD(ShakeCurveY);
    FIELD(ShakeBoundsY);
    FIELD(ShakeCurveZ);
    FIELD(ShakeBoundsZ);
    FIELD(ShakeDamping);
    FIELD(SpeedMultiplier);
    FIELD(VehicleSpeedBounds);
    FIELD(BankingAngleMultiplier);
    FIELD(VehicleMaxBankingAngle);
    FIELD(BankingAngleDamping);
}

/// Drifts towards random directions in a cone, like a hand-held camera. It replaces earlier offset rotations.
class WobblyCameraModifier final : public CameraModifier {
public:
    void OnLoaded() override { Fov = glm::clamp(Fov, 0.0f, 90.0f); }
    void OnEnable() override { Init(); }

    void Init() {
        CurrentTargetForward = Math::Forward;
        PickTarget();
    }

    void Modify(float deltaTime, CameraData& data) override {
        CurrentTime += deltaTime;
        if (CurrentTime >= TargetTime)
            PickTarget();
        UpdateParams();
        data.local->SetLocalRotation(Math::LookRotation(CurrentTargetForward));
    }

    float TargetTime = 1.0f; ///< Seconds that each direction lasts.
    float SmoothTime = 1.0f;
    Vec2 Fov{30.0f, 30.0f}; ///< The cone's horizontal and vertical half angles, in degrees.

private:
    void PickTarget() {
        CurrentTime = 0.0f;
        TargetForward = MathUtils::RandomUnitVectorInCone(Math::Forward, Fov.x, Fov.y);
    }

    void UpdateParams() {
        CurrentTargetForward = Math::Normalized(
            Math::SmoothDamp(CurrentTargetForward, TargetForward, Velocity, SmoothTime, Time::Delta()));
    }

    Vec3 TargetForward;
    Vec3 CurrentTargetForward;
    float CurrentTime = 0.0f;
    Vec3 Velocity;
};

REFLECT(WobblyCameraModifier, CameraModifier) {
    FIELD(TargetTime);
    FIELD(SmoothTime);
    FIELD(Fov);
}

} // namespace Orvo::Velmora
