#include "render/camera/modifiers/VehicleBoundModifier.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::VKZ {

/// While the bike lies fallen, the camera stays where it was and only turns to watch. The offsets of the modifiers
/// before this one are dropped meanwhile.
class FallenCameraModifier final : public VehicleBoundModifier {
public:
    void Reset(CameraData&) override { State = BikeState::Idle; }

    void Modify(float deltaTime, CameraData& data) override {
        const Ref<VKZBikeVehicleDataProvider> bike = DataProvider.As<VKZBikeVehicleDataProvider>();
        if (!bike)
            return;
        if (!bike->IsFallen()) {
            State = BikeState::Idle;
            return;
        }
        if (std::exchange(State, BikeState::Fallen) == BikeState::Idle) {
            Position = data.local->Position();
            LookAtRotation = data.local->Rotation();
        }
        const Vec3 target = Target->Position();
        FollowFarTarget(target);
        LookAtRotation = Math::Slerp(LookAtRotation, Math::LookRotation(Math::Normalized(target - Position)),
                                     DampingFactor(LookAtRotationDamping, deltaTime));
        data.world->SetPose(Position, LookAtRotation);
        data.local->SetLocalPose(Math::Zero, Math::Identity);
    }

    Ref<Transform> Target;
    float LookAtRotationDamping = 0.0f;
    /// Metres along the ground. A bike that slides farther away draws the camera after it, at its height, so that it
    /// stays in sight; by default the camera never moves.
    float MaxDistance = Math::Infinity;

private:
    enum class BikeState { Idle, Fallen };

    void FollowFarTarget(const Vec3& target) {
        const Vec3 away = Math::ProjectOnPlane(Position - target, Math::Up);
        if (const float distance = Math::Length(away); distance > MaxDistance)
            Position -= away * (1.0f - MaxDistance / distance);
    }

    BikeState State = BikeState::Idle;
    Vec3 Position;
    Quat LookAtRotation;
};

REFLECT(FallenCameraModifier, VehicleBoundModifier) {
    FIELD(Target);
    FIELD(LookAtRotationDamping);
    FIELD(MaxDistance);
}

} // namespace Orvo::VKZ
