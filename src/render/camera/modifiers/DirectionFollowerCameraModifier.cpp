/*
 * Keeps a camera on an arm behind a vehicle, looking at a point on or near it. In each update the
 * arm's rotation follows the vehicle's heading or its velocity, the position follows from the arm,
 * and the view follows from the position. All three are smoothed, and an obstacle can pull the
 * camera closer. Reset places the camera without smoothing and hands the same values to the
 * smoothers.
 */
#include "render/camera/modifiers/DirectionFollowerCameraModifier.h"

#include "platform/physics/Physics.h"

namespace Orvo::Velmora {
namespace {

using Follower = DirectionFollowerCameraModifier;

/// m/s. Below it the velocity says little about where the vehicle is going.
constexpr float MinTravelSpeed = 1.0f;

} // namespace

REFLECT_ENUM(Follower::DirectionMode, Forward, Velocity);
REFLECT_ENUM(Follower::CoordinateSystemType, Local, World);

REFLECT(Follower::FloatSmoothTargetValue) {
    FIELD(SmoothTime);
}
REFLECT(Follower::AngleSmoothTargetValue, Follower::FloatSmoothTargetValue) {}
REFLECT(Follower::Vector3SmoothTargetValue, Follower::SmoothTargetValue<Follower::FloatSmoothTargetValue>) {}
REFLECT(Follower::QuaternionSmoothTargetValue, Follower::SmoothTargetValue<Follower::AngleSmoothTargetValue>) {}

REFLECT(DirectionFollowerCameraModifier, VehicleBoundModifier) {
    FIELD(Direction);
    FIELD(PositionCoordinateSystem);
    FIELD(DirectionSmoother);
    FIELD(TargetPosition);
    FIELD(Height);
    FIELD(Distance);
    FIELD(PositionSmoother);
    FIELD(LookAtUpVector);
    FIELD(LookAtRotationSmoother);
    FIELD(TargetLookAt);
    FIELD(HeightLookAt);
    FIELD(Mask);
    FIELD(EnableCollisions);
}

void Follower::FloatSmoothTargetValue::Update(float deltaTime, float timeScale) {
    // timeScale stretches the smoothing: 0.5 makes the value catch up in half the time.
    Value = Math::SmoothDamp(Value, Target, Velocity, SmoothTime * timeScale, deltaTime);
}

void Follower::AngleSmoothTargetValue::Update(float deltaTime, float timeScale) {
    // Takes the short way round: from 350 to 10 degrees it turns by 20, not by 340.
    Value = Math::SmoothDampAngle(Value, Target, Velocity, SmoothTime * timeScale, deltaTime);
}

void Follower::Reset(CameraData& data) {
    const Quat arm = ArmRotation();
    const Vec3 position = ArmPosition(arm);
    const Quat look = LookRotationAt(position);
    data.world->SetPose(position, look);
    // The smoothers start from the pose just set. Otherwise the next Modify would swing the camera
    // in from their old values.
    DirectionSmoother.Reset(arm);
    PositionSmoother.Reset(position);
    LookAtRotationSmoother.Reset(look);
}

void Follower::Modify(float deltaTime, CameraData& data) {
    if (!DataProvider)
        return;
    // The order matters: the position is built on the smoothed arm, and the view is aimed from the
    // final position, so the target stays in sight when an obstacle moves the camera.
    const Quat arm = DirectionSmoother.Update(ArmRotation(), deltaTime);
    // The obstacle test comes after the smoother, whose own value stays on the unblocked path.
    // Once the way is clear the camera returns to that path at once.
    const Vec3 position = InFrontOfObstacles(PositionSmoother.Update(ArmPosition(arm), deltaTime));
    data.world->SetPose(position, LookAtRotationSmoother.Update(LookRotationAt(position), deltaTime));
}

const Transform& Follower::FollowTarget() const {
    if (TargetPosition)
        return *TargetPosition;
    // Without a chosen transform or a vehicle, the root of the owner serves as target, so Reset
    // still has something to work with.
    return DataProvider ? DataProvider->GetTransform() : Owner().Root().GetTransform();
}

Vec3 Follower::LookAtPoint() const {
    // HeightLookAt is measured along the target's own up axis, so the point leans with it; it has
    // no effect when TargetLookAt is set.
    return TargetLookAt ? TargetLookAt->Position() : FollowTarget().Position() + HeightLookAt * FollowTarget().Up();
}

Vec3 Follower::ArmDirection() const {
    // A vehicle that rolls backwards at 1 m/s or more turns the arm round, as its velocity then
    // points the other way. Slower than that, its heading is used.
    if (Direction == DirectionMode::Velocity && DataProvider)
        if (const Vec3 velocity = DataProvider->GetVelocity(); Math::Length(velocity) >= MinTravelSpeed)
            return Math::Normalized(velocity);
    return FollowTarget().Forward();
}

Quat Follower::ArmRotation() const {
    const Transform& target = FollowTarget();
    if (PositionCoordinateSystem == CoordinateSystemType::World)
        return Math::LookRotation(Distance * ArmDirection() - Height * Math::Up);
    const Vec3 direction = Math::Normalized(target.InverseTransformDirection(ArmDirection()));
    // Here the height is taken along the target's own up axis, so the camera tilts with the
    // vehicle; in world mode it stays above it.
    return Math::LookRotation(target.TransformVector(Distance * direction - Height * Math::Up), target.Up());
}

Vec3 Follower::ArmPosition(const Quat& armRotation) const {
    // The rotation sets the direction alone; ArmLength decides how far back the camera sits.
    return FollowTarget().Position() - ArmLength * (armRotation * Math::Forward);
}

Quat Follower::LookRotationAt(const Vec3& position) const {
    const Vec3 up = LookAtUpVector == CoordinateSystemType::World ? Math::Up : FollowTarget().Up();
    return Math::LookRotation(LookAtPoint() - position, up);
}

Vec3 Follower::InFrontOfObstacles(const Vec3& position) const {
    if (!EnableCollisions)
        return position;
    const Vec3 from = LookAtPoint();
    // Cast from the point looked at towards the camera, so the hit lies on the near side of the
    // obstacle and the view to that point stays open.
    const auto hit = Physics::Raycast({from, Math::Normalized(position - from)}, Math::Distance(from, position), Mask);
    return hit ? hit->Point : position;
}

} // namespace Orvo::Velmora
