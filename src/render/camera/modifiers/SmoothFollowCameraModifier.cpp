/*
 * Damps the position towards one target, then turns the camera towards another, then eases the
 * field of view. The rotation is worked out from the position just written to data.world, so the
 * position has to come first, in Reset as in Modify. Position and field of view are eased from the
 * values found in the camera data, while the rotation is eased from a copy kept here. The damping
 * velocities carry over from pass to pass until Bind clears them.
 */
#include "render/camera/CameraController.h"

namespace Orvo::Velmora {

/// Follows one target's position and looks at another, axis by axis, and eases the field of view. It places the base
/// pose, and needs no vehicle.
class SmoothFollowCameraModifier final : public CameraModifier {
public:
    // For a position the axes are those of the world; for a rotation they are the Euler angles
    // about them.
    struct SmoothTarget {
        /// `wanted` on the axes that are followed, and `current` on the others.
        Vec3 Choose(const Vec3& wanted, const Vec3& current) const {
            return {FollowX ? wanted.x : current.x, FollowY ? wanted.y : current.y, FollowZ ? wanted.z : current.z};
        }

        // Modify reads it even when no axis is followed.
        Ref<Transform> Target;
        bool FollowX = true;
        bool FollowY = true;
        bool FollowZ = true;
        bool SnapOnInit = true;
    };

    struct PositionSmoothTarget : SmoothTarget {
        Vec3 DampTime; ///< Seconds, for each world axis.
    };

    struct RotationSmoothTarget : SmoothTarget {
        // Sets the roll of the look, unless the camera's own up axis is used in its place.
        Vec3 LookAtUp = Math::Up;
        bool UseCameraUpAsLookAtUp = false;
        float DampTime = 0.0f; ///< A damping from 0 to 1, despite its name.
    };

    struct SmoothFloatTarget {
        float Target = 0.0f;
        float DampTime = 0.0f; ///< Seconds.
        bool Enabled = true;
        bool SnapOnInit = true;
    };

    // Snaps the parts that ask for it and leaves the others to be eased by Modify. The velocities
    // aren't touched.
    void Reset(CameraData& data) override {
        if (Position.SnapOnInit)
            data.world->SetPosition(Position.Choose(Position.Target->Position(), data.world->Position()));
        if (Rotation.SnapOnInit) {
            CurrentLookAtRotation = DesiredRotation(data);
            data.world->SetRotation(CurrentLookAtRotation);
        }
        if (FOV.SnapOnInit && FOV.Enabled)
            data.fov = FOV.Target;
    }

    void Modify(float deltaTime, CameraData& data) override {
        const Vec3 current = data.world->Position();
        const Vec3 target = Position.Target->Position();
        Vec3 smoothed;
        // Each axis has its own time and velocity, so the height can lag more than the ground
        // position. Choose then discards the result on axes that aren't followed.
        for (int axis = 0; axis < 3; ++axis)
            smoothed[axis] = Math::SmoothDamp(current[axis], target[axis], LinearVelocity[axis],
                                              Position.DampTime[axis], deltaTime, MaxSpeed);
        data.world->SetPosition(Position.Choose(smoothed, current));

        // Starts from the stored rotation, not from that of data.world, so a turn applied there in
        // between doesn't feed into the damping.
        CurrentLookAtRotation =
            Math::Slerp(CurrentLookAtRotation, DesiredRotation(data), DampingFactor(Rotation.DampTime, deltaTime));
        data.world->SetRotation(CurrentLookAtRotation);

        if (FOV.Enabled)
            data.fov = Math::SmoothDamp(data.fov, FOV.Target, FOVVelocity, FOV.DampTime, deltaTime, MaxSpeed);
    }

    PositionSmoothTarget Position;
    RotationSmoothTarget Rotation;
    SmoothFloatTarget FOV;

protected:
    void Bind() override {
        LinearVelocity = Math::Zero;
        FOVVelocity = 0.0f;
    }

private:
    // Infinity lifts the speed cap of the damping: a far target is approached as fast as the damp
    // time asks.
    static constexpr float MaxSpeed = Math::Infinity;

    Quat GetLookAtRotation(const CameraData& data) const {
        return Math::LookRotation(Math::Normalized(Rotation.Target->Position() - data.world->Position()),
                                  Rotation.UseCameraUpAsLookAtUp ? data.world->Up() : Rotation.LookAtUp);
    }

    // Mixes the look with the camera's present angles. With FollowX off, a look of (10, 90, 0) and
    // a camera at (5, 40, 0) give (5, 90, 0): the camera turns to the target but keeps its pitch.
    Quat DesiredRotation(const CameraData& data) const {
        return Math::Euler(Rotation.Choose(Math::EulerAngles(GetLookAtRotation(data)), data.world->EulerAngles()));
    }

    Vec3 LinearVelocity;
    float FOVVelocity = 0.0f;
    Quat CurrentLookAtRotation;
};

REFLECT(SmoothFollowCameraModifier::SmoothTarget) {
    FIELD(Target);
    FIELD(FollowX);
    FIELD(FollowY);
    FIELD(FollowZ);
    FIELD(SnapOnInit);
}

REFLECT(SmoothFollowCameraModifier::PositionSmoothTarget, SmoothFollowCameraModifier::SmoothTarget) {
    FIELD(DampTime);
}

REFLECT(SmoothFollowCameraModifier::RotationSmoothTarget, SmoothFollowCameraModifier::SmoothTarget) {
    FIELD(LookAtUp);
    FIELD(UseCameraUpAsLookAtUp);
    FIELD(DampTime);
}

REFLECT(SmoothFollowCameraModifier::SmoothFloatTarget) {
    FIELD(Target);
    FIELD(DampTime);
    FIELD(Enabled);
    FIELD(SnapOnInit);
}

REFLECT(SmoothFollowCameraModifier, CameraModifier) {
    FIELD(Position);
    FIELD(Rotation);
    FIELD(FOV);
}

} // namespace Orvo::Velmora
