// BikeController: when a bike falls, what a fallen one does, and what it makes of hitting things.

#include "core/math/MathUtils.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Physics.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

namespace {

// A slide towards the outside of the lean throws the bike sooner.
constexpr float OutsideSlideAngleShare = 0.6f;
constexpr float OutsideSlideTimeShare = 0.3f;
constexpr float MinSlideSpeed = 1.0f;

constexpr float MaxSpin = 5.0f; ///< rad/s.
constexpr float MaxSpinSeconds = 0.05f;
constexpr float FallenShiftPerStep = 0.01f; ///< Metres.

Ref<BikeController> OtherBike(const Contact& contact) {
    return contact.OtherBody ? contact.OtherBody->GetComponent<BikeController>() : nullptr;
}

} // namespace

bool BikeController::IsFallen(const Wheel& front, const Wheel& rear, float deltaTime) {
    if (_physicsStateRecorder.restoring || mCurrentState != BikeState::RUNNING)
        return false;

    const FallenCondition& limits = FallConditions;
    const bool skids = IsAnyWheelGrounded() && (std::abs(rear.GetSlip().x) > limits.fallenSlipTresholdRear ||
                                                std::abs(front.GetSlip().x) > limits.fallenSlipTresholdFront);
    const Vec3 up = RigidBody->Up();
    const bool tips = Math::Angle(up, Math::Up) >= limits.fallenAngleTreshold && !_wheelie && !_stoppie;

    const float slide = DirSpeedAngle();
    const bool outwards = slide * RollAngle() < 0.0f;
    const Vec3 planarVelocity = Math::ProjectOnPlane(GetVelocity(), up);
    const bool slides =
        std::abs(slide) * Math::RadToDeg > limits.sideSpeedMaxAngle * (outwards ? OutsideSlideAngleShare : 1.0f) &&
        Math::Length(planarVelocity) > MinSlideSpeed;
    if (DebugDraw::IsEnabled()) {
        DebugDraw::Ray(RigidBody->WorldCenterOfMass(), planarVelocity);
        DebugDraw::Ray(RigidBody->WorldCenterOfMass(), RigidBody->Forward());
    }

    const std::pair<bool, float> conditions[] = {
        {skids, limits.fallenSlipTresholdTime},
        {tips, limits.fallenAngleTresholdTime},
        {slides, limits.sideSpeedMaxAngleTime * (outwards ? OutsideSlideTimeShare : 1.0f)},
        {Math::Length(GetAngularVelocity()) > MaxSpin, MaxSpinSeconds},
    };
    // Each condition that holds adds to the one timer, so several at once fell the bike sooner.
    bool anyHolds = false;
    for (const auto& [holds, allowedSeconds] : conditions) {
        if (!holds)
            continue;
        if (_fallConditionTime > allowedSeconds) {
            _fallConditionTime = 0.0f;
            return true;
        }
        _fallConditionTime += deltaTime;
        anyHolds = true;
    }
    if (!anyHolds)
        _fallConditionTime = 0.0f;
    return false;
}

void BikeController::UpdateFallen() {
    Engine->SetThrottle(0.0f);
    SetWheelTorques(0.0f, 0.0f, 0.0f);
    _CM->centerOfMassOffset = Math::MoveTowards(_CM->centerOfMassOffset, Math::Zero, FallenShiftPerStep);
    ApplyDrag(1.0f);
}

void BikeController::FallIfUpright() {
    if (!isFallen())
        setState(BikeState::FALLEN);
}

void BikeController::OnContactBegin(const Contact& contact) {
    if (const Ref<BikeController> other = OtherBike(contact)) {
        _collisionContactTime = 0.0f;
        if (!isFallen() && UseSimplifiedCollisions)
            BounceOff(*other, contact.RelativeVelocity);
    }

    Impact(contact.Point, contact.RelativeVelocity, contact.OtherCollider->Material);
}

void BikeController::Impact(Vec3 point, Vec3 relativeVelocity, const Asset<PhysicMaterial>& material) {
    const float kmh = Math::Length(relativeVelocity) * MathUtils::MS_TO_KMH;
    if (kmh > FallConditions.maxImpactSpeed && mCurrentState == BikeState::RUNNING)
        setState(BikeState::FALLEN);
    IbiscoImpactEvent.Raise(*this, point, relativeVelocity,
                            VehicleCollisionState{kmh > HardImpactVelocityThreshold, material});
}

void BikeController::OnContactStay(const Contact& contact) {
    const Ref<BikeController> other = OtherBike(contact);
    if (!other)
        return;
    _collisionContactTime += Time::FixedDelta();
    if (other->isFallen() || _collisionContactTime > FallConditions.maxContactTime) {
        FallIfUpright();
        _collisionContactTime = 0.0f;
    }
}

void BikeController::OnContactEnd(const Contact& contact) {
    const Ref<BikeController> other = OtherBike(contact);
    if (!other)
        return;
    _collisionContactTime = 0.0f;
    if (other->isFallen())
        FallIfUpright();
}

// Replaces the solver's answer with a level shove through the centre of mass, which cannot spin the bike.
void BikeController::BounceOff(const BikeController& other, Vec3 relativeVelocity) {
    restoreLastVelocity();
    const float restitution = mCollider->Material ? mCollider->Material->Bounciness : 0.0f;
    const Vec3 impulse = getCollisionImpulse(-relativeVelocity, RigidBody->Mass, other.RigidBody->Mass, restitution);
    RigidBody->AddImpulse(Math::ProjectOnPlane(impulse, _groundNormal));
    if (other.isFallen())
        setState(BikeState::FALLEN);
}

// The body's collider rides high, to clear the kerbs at full lean, and the wheels are rays: below the collider nothing
// meets a barrier. A barrier between the middle of the collider, which is always on the road's side of it, and a
// feeler has that feeler behind it. The bike is moved back by the depth of the deepest one and loses its speed into
// the barrier, as it would sliding along it. The first step of such a touch is an impact, as a touch of the body is.
void BikeController::KeepOutOfBarriers() {
    const bool touched = std::exchange(_touchingBarrier, false);
    if (BarrierLayers == 0 || mCurrentState == BikeState::REPLAY || mCurrentState == BikeState::REWIND)
        return;

    const Vec3 position = RigidBody->Position();
    const Quat rotation = RigidBody->Rotation();
    const Vec3 middle = position + rotation * _bodyMiddle;
    // The ball holds every line from the middle to a feeler. Most of the time no barrier is near, and one look at the
    // barriers' boxes costs less than a ray to each feeler; the watch spares most of those looks too.
    if (!_barrierWatch.AnyWithin(middle, _feelerReach, BarrierLayers))
        return;

    float deepest = 0.0f;
    std::optional<RayHit> deepestHit;
    for (const Vec3& feeler : BarrierFeelers) {
        const Vec3 point = position + rotation * feeler;
        const float reach = Math::Distance(middle, point);
        const std::optional<RayHit> hit =
            reach > 0.0f ? Physics::Raycast(Ray(middle, point - middle), reach, BarrierLayers) : std::nullopt;
        const float depth = hit ? Math::Dot(hit->Point - point, hit->Normal) : 0.0f;
        if (depth > deepest) {
            deepest = depth;
            deepestHit = hit;
        }
    }
    if (!deepestHit)
        return;

    const Vec3 velocity = GetVelocity();
    const Vec3 outwards = deepestHit->Normal;
    RigidBody->Teleport(position + outwards * deepest, rotation);
    const float into = Math::Dot(velocity, outwards);
    if (into < 0.0f)
        RigidBody->SetVelocity(velocity - outwards * into);
    _touchingBarrier = true;
    if (!touched)
        Impact(deepestHit->Point, -velocity, deepestHit->Collider->Material);
}

void BikeController::restoreLastVelocity() {
    RigidBody->SetVelocity(_dynamicState.velocity);
    RigidBody->SetAngularVelocity(_dynamicState.angularVelocity);
}

Vec3 BikeController::getCollisionImpulse(Vec3 relativeVelocity, float m1, float m2, float restitution) {
    return -(1.0f + restitution) * relativeVelocity / (1.0f / m1 + 1.0f / m2);
}

} // namespace Brightwhirl::Ibisco
