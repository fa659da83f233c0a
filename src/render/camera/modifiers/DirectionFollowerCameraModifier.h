// The chase camera: it hangs on an arm behind its target. The arm's direction, the camera's position and its look are
// smoothed apart from each other, axis by axis, and an obstacle pulls the camera in. It places the base pose.
#pragma once

#include "render/camera/modifiers/VehicleBoundModifier.h"

namespace Orvo::Velmora {

class DirectionFollowerCameraModifier final : public VehicleBoundModifier {
public:
    enum class DirectionMode { Forward, Velocity };
    enum class CoordinateSystemType { Local, World };

    struct FloatSmoothTargetValue {
        virtual ~FloatSmoothTargetValue() = default;

        virtual void Update(float deltaTime, float timeScale);
        void Reset() { Value = Velocity = 0.0f; }

        float SmoothTime = 0.0f; ///< Seconds; 0 snaps.
        float Value = 0.0f;
        float Target = 0.0f;
        float Velocity = 0.0f;
    };

    /// Takes the shorter way round.
    struct AngleSmoothTargetValue final : FloatSmoothTargetValue {
        void Update(float deltaTime, float timeScale) override;
    };

    /// Three smoothers side by side.
    template<class Axis>
    struct SmoothTargetValue {
        REFLECT_INSIDE(SmoothTargetValue, void) {
            FIELD(X);
            FIELD(Y);
            FIELD(Z);
            FIELD(SmoothTime);
        }

        /// Comes to rest there.
        void Reset(const Vec3& value) {
            for (int i = 0; Axis * axis : {&X, &Y, &Z}) {
                axis->Reset();
                axis->Value = axis->Target = value[i++];
            }
        }

        Vec3 Update(const Vec3& target, float deltaTime) {
            for (int i = 0; Axis * axis : {&X, &Y, &Z}) {
                axis->Target = target[i++];
                axis->Update(deltaTime, SmoothTime);
            }
            return {X.Value, Y.Value, Z.Value};
        }

        Vec3 SmoothTimes() const { return {X.SmoothTime, Y.SmoothTime, Z.SmoothTime}; }

        Axis X, Y, Z;
        float SmoothTime = 0.0f; ///< Multiplies those of the axes.
    };

    struct Vector3SmoothTargetValue final : SmoothTargetValue<FloatSmoothTargetValue> {};

    /// It smooths the Euler angles.
    struct QuaternionSmoothTargetValue final : SmoothTargetValue<AngleSmoothTargetValue> {
        void Reset(const Quat& value) { SmoothTargetValue::Reset(Math::EulerAngles(value)); }
        Quat Update(const Quat& target, float deltaTime) {
            return Math::Euler(SmoothTargetValue::Update(Math::EulerAngles(target), deltaTime));
        }
    };

    void OnLoaded() override { ArmLength = std::hypot(Height, Distance); }
    void Reset(CameraData& data) override;
    void Modify(float deltaTime, CameraData& data) override;

    DirectionMode Direction = DirectionMode::Forward;
    CoordinateSystemType PositionCoordinateSystem = CoordinateSystemType::Local; ///< The frame of the arm.
    QuaternionSmoothTargetValue DirectionSmoother;
    Ref<Transform> TargetPosition; ///< None: the vehicle.
    float Height = 1.0f;           ///< Metres.
    float Distance = 5.0f;
    Vector3SmoothTargetValue PositionSmoother;
    CoordinateSystemType LookAtUpVector = CoordinateSystemType::Local;
    QuaternionSmoothTargetValue LookAtRotationSmoother;
    Ref<Transform> TargetLookAt; ///< None: HeightLookAt above the target, along its own up axis.
    float HeightLookAt = 0.0f;
    LayerMask Mask; ///< What blocks the camera.
    bool EnableCollisions = true;

private:
    const Transform& FollowTarget() const;
    Vec3 LookAtPoint() const;
    Vec3 ArmDirection() const;
    Quat ArmRotation() const;
    Vec3 ArmPosition(const Quat& armRotation) const;
    Quat LookRotationAt(const Vec3& position) const;
    Vec3 InFrontOfObstacles(const Vec3& position) const;

    float ArmLength = 0.0f;
};

} // namespace Orvo::Velmora
