/*
 * Moves the wheel on by one fixed step and derives the load on its tyre. The ground hit found by
 * the rays sets the spring's length; that length gives the spring and damper forces, whose sum is
 * the load, and also the wheel's position and camber. The steps pass their results on through the
 * shared wheel, spring, damper and hit records, so their order in OnFixedStep matters. The rays
 * run along the axes left by the step before, and the camber found in WheelUpdate tilts the wheel
 * from the next step on.
 */
#include "vehicle/wheel/WheelController.h"

#include "platform/graphics/DebugDraw.h"

namespace Korrin::Rollvane {

namespace {

constexpr float RayReachInRadii = 2.1f;
constexpr float MinGroundFacing = 0.1f; ///< Steeper than about 84 degrees is a wall, not ground.
constexpr float TireSquash = 0.03f;     ///< In radii.
constexpr float DropRate = 8.0f;        ///< How fast a wheel in the air extends, per second.
constexpr float BottomOutSeconds = 0.0075f;

} // namespace

void WheelController::OnFixedStep() {
    prevHasHit = hasHit;
    CacheTransform();
    // A sleeping body skips the whole step, so the last hit, spring length and pose stand until it
    // wakes.
    if (parentRigidbody->IsSleeping())
        return;

    const float deltaTime = Time::FixedDelta();
    HitUpdate();
    SuspensionUpdate(deltaTime);
    CalculateWheelDirectionsAndRotations();
    WheelUpdate(deltaTime);
    FrictionUpdate(deltaTime);
    UpdateForces();
}

void WheelController::HitUpdate() {
    minDistRayIndex = -1;
    hasHit = false;
    if (disableRaycast)
        return;

    // This is how far the wheel can still drop before the spring is fully extended. Ground further
    // below the tyre than this does not count as a hit.
    const float travel = spring.maxLength - spring.length;
    const float rayLength = travel + RayReachInRadii * wheel.tireRadius;
    const Vec3 tireTop =
        transformPosition - transformUp * spring.length + wheel.up * wheel.tireRadius - wheel.inside * wheel.rimOffset;
    if (singleRay)
        CastSingleRay(tireTop, travel, rayLength);
    else
        CastGrid(tireTop, travel, rayLength);

    if (hasHit) {
        // With the normal along +y and the wheel's right along +x, the products give +z forwards
        // and +x sideways. On a slope both lie in the ground's plane.
        wheelHit.forwardDir = Math::Normalized(Math::Cross(wheelHit.normal(), -wheel.right));
        wheelHit.sidewaysDir = Math::Cross(wheelHit.normal(), wheelHit.forwardDir);
    }
}

void WheelController::CastSingleRay(Vec3 tireTop, float travel, float rayLength) {
    const float radius = wheel.tireRadius;
    const RayQuery ray{tireTop, -wheel.up, rayLength + radius};
    std::optional<RayHit> found;
    m_batch.Cast({&ray, 1}, ScannedLayers(), {&found, 1});
    // The ray starts at the top of the tyre, so the gap below it is the distance less two radii:
    // 0.9 with a radius of 0.4 leaves 0.1.
    if (!found || found->Distance - 2.0f * radius > travel)
        return;

    hasHit = true;
    wheelHit = {.raycastHit = *found,
                .distanceFromTire = found->Distance - 2.0f * radius,
                .valid = true,
                .curvatureOffset = radius,
                .groundPoint = found->Point};
    // Only the hit's point is raised to hub height; groundPoint has already taken the place on the
    // ground.
    wheelHit.raycastHit.Point += wheel.up * radius;
}

void WheelController::CastGrid(Vec3 tireTop, float travel, float rayLength) {
    for (size_t i = 0; i < wheelHits.size(); ++i) {
        const WheelHit& hit = wheelHits[i];
        m_rays[i] = {tireTop + wheel.forward * hit.offset.y + wheel.right * hit.offset.x, -wheel.up,
                     rayLength + hit.curvatureOffset};
        if (debug)
            DebugDraw::Ray(m_rays[i].Origin, m_rays[i].Direction * m_rays[i].Length);
    }
    m_batch.Cast(m_rays, ScannedLayers(), m_results);

    float minDistance = Math::Infinity;
    for (size_t i = 0; i < wheelHits.size(); ++i) {
        WheelHit& hit = wheelHits[i];
        const std::optional<RayHit>& found = m_results[i];
        // The tread curves up away from the hub, so each ray subtracts its own drop. With a radius
        // of 0.4, a ray whose tread is 0.3 below the hub touches at 0.7. Negative values mean that
        // the ground is inside the tyre.
        const float distance = found ? found->Distance - hit.curvatureOffset - wheel.tireRadius : Math::Infinity;
        hit.valid = found && found->Distance > 0.0f && distance <= travel;
        // A rejected entry keeps its old hit data, so readers must check valid first.
        if (!hit.valid)
            continue;

        hit.raycastHit = *found;
        hit.distanceFromTire = distance;
        if (distance < minDistance) {
            minDistance = distance;
            minDistRayIndex = static_cast<int>(i);
        }
    }
    CalculateAverageWheelHit();
}

void WheelController::CalculateAverageWheelHit() {
    float weightSum = 0.0f;
    Vec3 hitPointSum; // Relative to the wheel's object, so that it keeps its precision far from the world's origin.
    Vec3 normalSum;
    Vec2 offsetSum;
    float angleSum = 0.0f;
    float curvatureSum = 0.0f;
    for (WheelHit& hit : wheelHits) {
        if (!hit.valid)
            continue;
        // The fifth power lets the closest hits decide, and still blends over a step in the ground.
        const float closeness = wheel.tireRadius - hit.distanceFromTire;
        // A closeness of 0.4 weighs 32 times as much as one of 0.2.
        hit.weight = Math::Square(Math::Square(closeness)) * closeness;
        weightSum += hit.weight;
        hitPointSum += hit.weight * (hit.point() - transformPosition);
        normalSum += hit.weight * hit.normal();
        offsetSum += hit.weight * hit.offset;
        angleSum += hit.weight * hit.angleForward;
        curvatureSum += hit.weight * hit.curvatureOffset;
    }

    hasHit = minDistRayIndex >= 0 && weightSum != 0.0f;
    if (!hasHit)
        return;
    // The closest ray supplies the collider and the other hit details. The copy must come first,
    // because the averaged normal and point then replace its own.
    wheelHit.raycastHit = wheelHits[static_cast<size_t>(minDistRayIndex)].raycastHit;
    wheelHit.offset = offsetSum / weightSum;
    wheelHit.angleForward = angleSum / weightSum;
    wheelHit.curvatureOffset = curvatureSum / weightSum;
    wheelHit.groundPoint = transformPosition + hitPointSum / weightSum;
    wheelHit.raycastHit.Normal = Math::Normalized(normalSum / weightSum);
    wheelHit.raycastHit.Point = wheelHit.groundPoint + wheel.up * wheelHit.curvatureOffset;
}

bool WheelController::StandsOnGround() const {
    return hasHit && Math::Dot(wheelHit.normal(), transformUp) > MinGroundFacing;
}

void WheelController::SuspensionUpdate(float deltaTime) {
    spring.prevOverflow = std::exchange(spring.overflow, 0.0f);
    if (StandsOnGround())
        FollowGround();
    else
        spring.length = Math::Lerp(spring.length, spring.maxLength, DropRate * deltaTime);

    spring.velocity = (spring.length - spring.prevLength) / deltaTime;
    spring.compressionPercent = (spring.maxLength - spring.length) / spring.maxLength;
    spring.force = spring.maxForce * spring.forceCurve.Evaluate(spring.compressionPercent);

    spring.overflowVelocity = 0.0f;
    // The spring has no travel left here, so an impulse stops the body instead. It acts only while
    // the overflow grows: a weight of 9810 N and a growth of 0.5 m/s give about 36.8 N s.
    if (spring.overflow > 0.0f) {
        spring.overflowVelocity = (spring.overflow - spring.prevOverflow) / deltaTime;
        const float weight = parentRigidbody->Mass * -Physics::Gravity().y;
        spring.bottomOutForce = weight * std::max(spring.overflowVelocity, 0.0f) * BottomOutSeconds;
        parentRigidbody->AddImpulseAt(transformUp * spring.bottomOutForce, transformPosition);
    } else {
        damper.maxForce = spring.length < spring.prevLength ? damper.unitBumpForce : damper.unitReboundForce;
        // The damper opposes the motion: negative while the spring extends, positive while it
        // shortens. WheelUpdate adds it to the spring's force with that sign.
        const float unitForce = spring.length > spring.prevLength ? -damper.unitReboundForce : damper.unitBumpForce;
        damper.force = unitForce * damper.dampingCurve.Evaluate(std::abs(spring.velocity));
    }
    spring.prevLength = spring.length;
}

void WheelController::FollowGround() {
    // Leads from the hit back to the spring's axis, undoing the rim offset and, for the grid, the
    // averaged offset of the rays.
    Vec3 toHub = -wheel.right * wheel.rimOffset * SideSign();
    if (!singleRay)
        toHub += wheel.up * (TireSquash * wheel.tireRadius) - wheel.forward * wheelHit.offset.y -
                 wheel.right * wheelHit.offset.x;
    spring.targetPoint = wheelHit.point() + toHub;

    // The wheel hangs down the object's y axis, so the length is the negated local y. With a
    // maximum of 0.3, a result of -0.05 is held at 0 with an overflow of 0.05, while 0.35 is held
    // at 0.3 and drops the hit.
    const float length = -GetTransform().InverseTransformPoint(spring.targetPoint).y;
    spring.length = Math::Clamp(length, 0.0f, spring.maxLength);
    spring.overflow = std::max(-length, 0.0f);
    spring.bottomedOut = length < 0.0f;
    spring.overExtended = length > spring.maxLength;
    if (spring.overExtended)
        hasHit = false;
}

void WheelController::CalculateWheelDirectionsAndRotations() {
    const Quat steerQuaternion = Math::AngleAxis(wheel.steerAngle, transformUp);
    // The side must be settled from Auto before this runs, since the enum's value is used as a
    // factor. Left and Right tilt opposite ways, and Center does not tilt at all.
    const Quat camberQuaternion = Math::AngleAxis(-SideSign() * wheel.camberAngle, transformForward);
    totalRotation = steerQuaternion * camberQuaternion;
    wheel.up = totalRotation * transformUp;
    wheel.forward = totalRotation * transformForward;
    wheel.right = totalRotation * transformRight;
    wheel.inside = wheel.right * -SideSign();
}

void WheelController::WheelUpdate(float deltaTime) {
    wheel.prevWorldPosition = wheel.worldPosition;
    wheel.worldPosition = transformPosition - transformUp * spring.length - wheel.inside * wheel.rimOffset;
    // pointVelocity reads worldPosition, so the position must be updated first.
    wheel.prevVelocity = std::exchange(wheel.velocity, pointVelocity());
    wheel.acceleration = (wheel.velocity - wheel.prevVelocity) / deltaTime;
    wheel.camberAngle = wheel.camberCurve.Evaluate(spring.length / spring.maxLength);

    // The ground cannot pull: a spring force of 500 with a damper force of -1000 gives a load of
    // 0.
    wheel.tireLoad = std::max(spring.force + damper.force, 0.0f);
    if (hasHit)
        wheelHit.force = wheel.tireLoad;

    // Taking the remainder first keeps the angle small, so that it does not lose precision over a
    // long drive.
    wheel.rotationAngle = std::fmod(wheel.rotationAngle, 360.0f) + wheel.angularVelocity * Math::RadToDeg * deltaTime;
    wheel.worldOrientation = totalRotation * transformRotation;
    wheel.worldRotation = wheel.worldOrientation * Math::AngleAxis(wheel.rotationAngle, Math::Right);

    if (wheel.visual)
        wheel.visual->GetTransform().SetPose(wheel.worldPosition, wheel.worldRotation);
    if (wheel.nonRotating)
        wheel.nonRotating->GetTransform().SetPose(wheel.worldPosition, wheel.worldOrientation);
    // The rim collider is not checked for null, so it must exist whenever useRimCollider is set.
    if (useRimCollider)
        wheel.rimCollider->SetPose(wheel.worldPosition, wheel.worldOrientation);
}

// The hit is copied even when there is no ground, so use it only if the result is true.
bool WheelController::GetGroundHit(WheelHit& hit) const {
    hit = wheelHit;
    return hasHit;
}

void WheelController::GetWorldPose(Vec3& position, Quat& rotation) const {
    position = wheel.worldPosition;
    rotation = wheel.worldRotation;
}

void WheelController::GetWorldPose(Vec3& position, Quat& rotation, Quat& orientation) const {
    GetWorldPose(position, rotation);
    orientation = wheel.worldOrientation;
}

} // namespace Korrin::Rollvane
