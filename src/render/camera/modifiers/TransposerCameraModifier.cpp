/*
 * Damps two rotations, the frame that turns Offset and the camera's own look, and builds the pose
 * afresh from them on each pass. The follow point itself isn't damped, so the camera keeps up with
 * the target and lags just in its swing round it. Reset takes both rotations over undamped. Reset
 * and Modify end in Place, which corrects copies for obstacles, so the damped state stays free of
 * the correction and the view returns to its normal place as soon as the ray is clear.
 */
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "render/camera/modifiers/VehicleBoundModifier.h"

namespace Orvo::Velmora {

/// Holds the camera at a fixed offset in a damped frame of its target, as for the on-board views. Behind an obstacle
/// it rises and turns towards the target. It places the base pose.
class TransposerCameraModifier final : public VehicleBoundModifier {
public:
    // Target keeps the full rotation, roll included. The second mode is built from the forward
    // axis alone and so drops the roll, and the third flattens that axis too, which leaves the
    // heading.
    enum class TargetRotationMode { Target, WorldUpTargetForward, WorldUpTargetForwardXZ };

    void Reset(CameraData& data) override {
        DirectionRotation = GetTargetDirectionRotation();
        LookAtRotation = GetTargetLookAtRotation();
        Place(data);
    }

    void Modify(float deltaTime, CameraData& data) override {
        if (!DataProvider)
            return;
        DirectionRotation =
            Math::Slerp(DirectionRotation, GetTargetDirectionRotation(), DampingFactor(RotationDamping, deltaTime));
        LookAtRotation =
            Math::Slerp(LookAtRotation, GetTargetLookAtRotation(), DampingFactor(LookAtRotationDamping, deltaTime));
        Place(data);
    }

    Ref<Transform> Target;
    TargetRotationMode DirectionRotationMode = TargetRotationMode::WorldUpTargetForward; ///< The frame of Offset.
    bool CoMAsTarget = false; ///< Follows the vehicle's centre of mass in place of the target's position.
    Vec3 Offset;
    float RotationDamping = 0.0f;
    TargetRotationMode LookAtRotationMode = TargetRotationMode::Target; ///< The camera's own rotation.
    float LookAtRotationDamping = 0.0f;
    LayerMask Mask;
    float MaxCollisionHeightOffset = 1.0f; ///< Metres above the follow point.
    float MaxCollisionLookAtTarget = 1.0f; ///< 0 to 1.
    bool EnableCollisions = true;

private:
    void Place(CameraData& data) const {
        const Vec3 followed = GetTargetPosition();
        Vec3 position = CalculateCameraPosition(followed, DirectionRotation);
        Quat rotation = LookAtRotation;
        if (EnableCollisions)
            ApplyCollisionCorrections(position, rotation, followed);
        data.world->SetPose(position, rotation);
    }

    Vec3 GetTargetPosition() const {
        if (CoMAsTarget && DataProvider) {
            // Through the transform, which lies between two fixed steps as the picture does.
            const Ref<RigidBody> body = DataProvider->GetRigidBody();
            return body->GetTransform().TransformPoint(body->CenterOfMass());
        }
        // With CoMAsTarget on and no vehicle bound, this is the modifier's own transform, even if
        // Target is set.
        return (Target && !CoMAsTarget ? *Target : GetTransform()).Position();
    }

    // Without a Target the mode has no effect, and the modifier's own rotation is used.
    Quat GetTargetRotation(TargetRotationMode mode) const {
        if (Target) {
            switch (mode) {
            case TargetRotationMode::Target: return Target->Rotation();
            case TargetRotationMode::WorldUpTargetForward: return Math::LookRotation(Target->Forward());
            case TargetRotationMode::WorldUpTargetForwardXZ:
                return Math::LookRotation(Math::ProjectOnPlane(Target->Forward(), Math::Up));
            }
        }
        return GetTransform().Rotation();
    }
    Quat GetTargetDirectionRotation() const { return GetTargetRotation(DirectionRotationMode); }
    Quat GetTargetLookAtRotation() const { return GetTargetRotation(LookAtRotationMode); }

    // Offset is in metres along the axes of the frame: (0, 1, -3) in a frame that faces world +X
    // puts the camera at (-3, 1, 0) from the follow point.
    Vec3 CalculateCameraPosition(const Vec3& position, const Quat& rotation) const {
        return position + rotation * Offset;
    }

    // Casts from the follow point out to the camera, so the hit is the obstacle nearest the
    // target. The reach lost to it is turned into height and into a turn towards the target.
    void ApplyCollisionCorrections(Vec3& position, Quat& rotation, const Vec3& targetPosition) const {
        const float length = Math::Distance(targetPosition, position);
        // Guards the division by length below; a camera on the follow point has nothing in
        // between.
        if (length <= Math::TinyLength)
            return;
        const auto hit = Physics::Raycast({targetPosition, (position - targetPosition) / length}, length, Mask);
        if (!hit)
            return;
        // With a length of 4 and a hit at 3, the camera goes to the hit point and 1 metre up.
        position = hit->Point + Math::Up * (length - hit->Distance);
        // Never below the follow point, nor higher above it than the limit, which therefore must
        // not be negative.
        position.y = Math::Clamp(position.y, targetPosition.y, targetPosition.y + MaxCollisionHeightOffset);
        // Comes after the clamp, as it looks from the final position. The nearer the obstacle is
        // to the target, the stronger the turn: a hit at 3 of 4 metres gives a quarter of
        // MaxCollisionLookAtTarget.
        rotation = Math::Slerp(rotation, Math::LookRotation(targetPosition - position),
                               MaxCollisionLookAtTarget * (1.0f - hit->Distance / length));
    }

    Quat DirectionRotation;
    Quat LookAtRotation;
};

REFLECT_ENUM(TransposerCameraModifier::TargetRotationMode, Target, WorldUpTargetForward, WorldUpTargetForwardXZ);
REFLECT(TransposerCameraModifier, VehicleBoundModifier) {
    FIELD(Target);
    FIELD(DirectionRotationMode);
    FIELD(CoMAsTarget);
    FIELD(Offset);
    FIELD(RotationDamping);
    FIELD(LookAtRotationMode);
    FIELD(LookAtRotationDamping);
    FIELD(Mask);
    FIELD(MaxCollisionHeightOffset);
    FIELD(MaxCollisionLookAtTarget);
    FIELD(EnableCollisions);
}

} // namespace Orvo::Velmora
