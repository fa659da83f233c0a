#include "core/math/MathUtils.h"
#include "render/camera/modifiers/VehicleBoundModifier.h"

namespace Orvo::Velmora {

/// A trailing camera that swings behind the direction of travel, the quicker the faster the vehicle goes. It places the
/// base pose, and runs on the scaled frame time whatever the controller's mode.
class MovementSpeedCameraModifier final : public VehicleBoundModifier {
public:
    void Reset(CameraData& data) override {
        if (!DataProvider)
            return;
        const Vec3 velocity = DataProvider->GetVelocity();
        const Vec3 pivot = DataProvider->GetTransform().Position();
        Place(*data.world, YawOf(Math::Length(velocity) < MathUtils::EPS2 ? data.world->Forward() : velocity),
              pivot.y + height);
        data.world->LookAt(pivot);
    }

    void Modify(float, CameraData& data) override {
        if (!DataProvider)
            return;
        const Vec3 velocity = DataProvider->GetVelocity();
        const Vec3 pivot = DataProvider->GetTransform().Position();
        const float turnRate =
            rotationSpeed * Math::InverseLerp(rotationSpeedDamping.x, rotationSpeedDamping.y, Math::Length(velocity));
        const float targetYaw = YawOf(DataProvider->IsMovingBackwards() ? -velocity : velocity);

        Place(*data.world, Math::LerpAngle(data.world->EulerAngles().y, targetYaw, turnRate * Time::Delta()),
              Math::Lerp(data.world->Position().y, pivot.y + height, heightSpeed * Time::Delta()));
        data.world->LookAt(pivot + LookAtHeight * Math::Up);
    }

    float distance = 8.0f; ///< Metres.
    float height = 3.0f;
    float rotationSpeed = 5.0f; ///< Per second, at full speed.
    float heightSpeed = 2.0f;
    Vec2 rotationSpeedDamping{0.0f, 20.0f}; ///< m/s: over these speeds the turn rate grows from nothing.

private:
    static constexpr float LookAtHeight = 2.0f;

    static float YawOf(const Vec3& direction) {
        return Math::EulerAngles(Math::FromToRotation(Math::Forward, direction)).y;
    }

    void Place(Transform& pose, float yaw, float worldHeight) const {
        const Vec3 behind =
            DataProvider->GetTransform().Position() - Math::Euler(0.0f, yaw, 0.0f) * Math::Forward * distance;
        pose.SetPosition({behind.x, worldHeight, behind.z});
    }
};

REFLECT(MovementSpeedCameraModifier, VehicleBoundModifier) {
    FIELD(distance);
    FIELD(height);
    FIELD(rotationSpeed);
    FIELD(heightSpeed);
    FIELD(rotationSpeedDamping);
}

} // namespace Orvo::Velmora
