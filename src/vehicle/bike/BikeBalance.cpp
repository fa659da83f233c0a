// BikeController: leaning, steering, weight shift, drag and downforce of a bike that is being ridden.

#include "core/math/MathUtils.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

namespace {

constexpr float Gravity = 9.81f;

// Lean and steering fade in with speed, in m/s.
constexpr float StandstillLeanShare = 0.2f;
constexpr float FullLeanSpeed = 20.0f;
constexpr float MinSteerSpeed = 1.0f;
constexpr float FullSteerSpeed = 6.0f;
constexpr float MaxSteerModelSpeed = 100.0f;
constexpr float SteerGain = 1.3f;

// The roll controller: a spring, stiffer with better suspension, and a damper, both for each kilogram.
constexpr float WornRollStiffness = 0.3f;
constexpr float BestRollStiffness = 0.8f;
constexpr float RollGain = 2.5f;
constexpr float RollDamping = 5.5f;
constexpr float RollLever = 0.6f;
constexpr float AirRollShare = 0.1f;

constexpr float SlopeShiftPerGrade = 0.2f; ///< Metres.
constexpr float ShiftRate = 10.0f;         ///< Per second.
constexpr float RollingDragPerKilogram = 0.01f;

/// Two leans to the same side do not add up: the deeper one holds.
float CombineLeans(float a, float b) {
    if (a > 0.0f && b > 0.0f)
        return std::max(a, b);
    if (a < 0.0f && b < 0.0f)
        return std::min(a, b);
    return a + b;
}

// The band is subtracted as well, so the result grows from zero at its edge without a jump: with a
// band of 0.01, 0.03 gives 0.02 and 0.005 gives 0.
float BeyondDeadBand(float value, float band) {
    return std::abs(value) > band ? value - Math::Sign(value) * band : 0.0f;
}

} // namespace

// One step of riding. PlanLean has to come before ApplyDownforce, as it leaves the turn's steering
// angle in _rawSteer, and _desiredRollAngle has to be set before ApplyRollForce. With both wheels
// in the air the roll target is 0.
void BikeController::Ride(float deltaTime) {
    const float groundSpeed = Math::Dot(GetVelocity(), _groundForward);
    const LeanPlan plan = PlanLean(groundSpeed);
    ShiftCenterOfMass(groundSpeed, deltaTime);
    FrontWheel->SetSteerAngle(plan.SteerAngle);
    _desiredRollAngle = IsAnyWheelGrounded() ? plan.Roll : 0.0f;
    ApplyRollForce();

    updateWheelie(deltaTime);
    updateStoppie(deltaTime);

    ApplyDrag(AerodynamicBrake * inputBrake() + 1.0f);
    if (IsAnyWheelGrounded())
        ApplyDownforce(groundSpeed);
}

BikeController::LeanPlan BikeController::PlanLean(float groundSpeed) {
    const float steer = _stoppie ? 0.0f : inputSteer();
    if (Engine->IsInReverse())
        return {.SteerAngle = Math::Clamp(steer * maxSteerAngle, -maxSteerAngle, maxSteerAngle)};

    const float speed = std::abs(groundSpeed);
    const float inputLean = -steer * MaxBankAngle;
    // Positive steer asks for a negative roll. At 10 m/s the ramp grants 0.6 of the lean, so 50
    // degrees become 30.
    float target = inputLean * Orvo_RampFunc(speed, 0.0f, StandstillLeanShare, FullLeanSpeed, 1.0f);
    if (IsAnyWheelGrounded()) {
        // A bike that slides sideways leans against the slide.
        const Vec3 travel = Math::Normalized(Math::ProjectOnPlane(GetVelocity(), _groundNormal));
        target = CombineLeans(target, Math::Dot(travel, _groundSide) * MaxBankAngle);
    }

    // The handlebar makes up for half of the lean that is asked for and not granted.
    const float lean = RollAngle() + 0.5f * (inputLean - target);
    // With 50 degrees asked and 30 granted, the steer is worked out for a lean shifted by 10
    // degrees towards the one asked for.
    const float steerAngle = calcSteerFromLean(lean * Math::DegToRad, IsAnyWheelGrounded()) * Math::RadToDeg;
    // At 3 m/s the roll is halved and the steer is cut to 0.4 of its angle.
    return {.Roll = target * std::min(speed / FullSteerSpeed, 1.0f),
            .SteerAngle = steerAngle * Orvo_RampFunc(speed, MinSteerSpeed, 0.0f, FullSteerSpeed, 1.0f)};
}

float BikeController::calcSteerFromLean(float lean, bool isGrounded) {
    if (!isGrounded)
        return 0.0f;

    const float speed = std::min(Math::Dot(GetVelocity(), _groundForward), MaxSteerModelSpeed);
    const float divisor = std::max(speed * speed * std::cos(frontCasterAngle * Math::DegToRad), 1.0f);
    // The angle of a steady turn at this lean, in radians: at 10 m/s, with a wheelbase of 1.4 m,
    // no caster and a lean of -30 degrees, about 0.089, or 5 degrees. It is kept before help and
    // slip are added, and ApplyDownforce reads it.
    _rawSteer = Math::Asin(std::sin(lean) * Gravity * _wheelBase / divisor * -SteerGain);
    const float lock = maxSteerAngle * Math::DegToRad;
    const float steer = HelpSteer(_rawSteer);
    if (SteerSlipBySpeed.IsEmpty())
        return Math::Clamp(steer, -lock, lock);
    // The g of the turn that the lean asks for, to the same side as the steer.
    const float askedG = std::sin(lean) * -SteerGain;
    const float slip = SteerSlipBySpeed.Evaluate(std::abs(speed) * MathUtils::MS_TO_KMH) * Math::DegToRad;
    return Math::Clamp(steer + slip * askedG, -lock, lock);
}

// Steers into a slide, the harder the more the bike brakes.
float BikeController::HelpSteer(float fSteer) const {
    constexpr float FromSpeed = 15.0f;
    constexpr float FullSpeed = 25.0f;
    constexpr float RollingDeadBand = 0.01f;
    constexpr float RollingGain = 0.5f;
    constexpr float BrakingDeadBand = 0.001f;
    constexpr float BrakingGain = 0.8f;
    constexpr float ShareOfLock = 0.2f;
    if (!SteerHelp || _speed <= FromSpeed)
        return fSteer;

    const float slide = DirSpeedAngle();
    // The root makes light braking count: a quarter gives 0.5. The rear wheel's own brake decides
    // when its share is larger than the input's.
    const float braking = std::sqrt(std::max(inputBrake(), RearWheel->GetBrake() / maxBrake()));
    const float whileRolling = BeyondDeadBand(slide, RollingDeadBand) * RollingGain;
    const float whileBraking = braking * BeyondDeadBand(slide, BrakingDeadBand) * BrakingGain;
    const float help = std::abs(whileRolling) > std::abs(whileBraking) ? whileRolling : whileBraking;
    const float limit = ShareOfLock * maxSteerAngle * Math::DegToRad;
    // With a lock of 30 degrees the help is limited to 6, and at 20 m/s half of it is applied.
    return fSteer + Math::InverseLerp(FromSpeed, FullSpeed, _speed) * Math::Clamp(help, -limit, limit);
}

// The angle between travel and heading on the ground plane, in radians, positive when the bike
// slides towards _groundSide. As an arcsine it stays within a quarter turn either way.
float BikeController::DirSpeedAngle() const {
    const Vec3 travel = Math::Normalized(Math::ProjectOnPlane(GetVelocity(), _groundNormal));
    return -Math::Asin(Math::Dot(Math::Cross(travel, _groundForward), _groundNormal));
}

void BikeController::ShiftCenterOfMass(float groundSpeed, float deltaTime) {
    float shift = 0.0f;
    if (FrontWheel->IsGrounded() && RearWheel->IsGrounded()) {
        const Vec3 span =
            FrontWheel->wheelCollider->wheelHit.groundPoint - RearWheel->wheelCollider->wheelHit.groundPoint;
        // A front contact 0.3 m higher over a run of 1.5 m is a grade of 0.2 and asks for a shift
        // of 0.04 m forward. The test keeps contacts with no horizontal distance from dividing by
        // zero.
        if (const float run = Math::Length(Vec2(span.x, span.z)); run > 0.0f)
            shift = Math::Clamp(SlopeShiftPerGrade * span.y / run, -MaxCoMShift, MaxCoMShift);
    }

    if (MoveCoM && RearWheel->IsGrounded() && !_wheelie && !_stoppie) {
        constexpr float FromSpeed = 5.0f;
        constexpr float FullSpeed = 15.0f;
        constexpr double ReleasedBrake = 0.0001;
        const float reach = RollRatio() * Math::InverseLerp(FromSpeed, FullSpeed, groundSpeed) * MaxCoMShift;
        if (inputBrake() <= ReleasedBrake)
            shift += reach * std::max(1.0f - 2.0f * getLoadRatio(), 0.0f);
        shift += reach * inputThrottle();
    }
    // Eased towards the target: at 50 steps a second, a fifth of the remaining way in each.
    _CM->centerOfMassOffset =
        Math::Lerp(_CM->centerOfMassOffset, _CM_Offset + Math::Forward * shift, ShiftRate * deltaTime);
}

void BikeController::ApplyRollForce() {
    Platform::RigidBody& body = *RigidBody;
    const float stiffness = RollGain * Math::Lerp(WornRollStiffness, BestRollStiffness, stats.suspension);
    const float error = (_desiredRollAngle - RollAngle()) * Math::DegToRad;
    const float rollRate = Math::Dot(body.AngularVelocity(), body.Forward());
    const float torque = body.Mass * (error * stiffness * Gravity - RollDamping * rollRate);

    if (IsAnyWheelGrounded()) {
        // Two opposite forces, one on the body as a whole and one at a point below its origin,
        // turn the bike without a net push sideways.
        const Vec3 force = body.Right() * (-2.0f * torque);
        body.AddForce(force);
        body.AddForceAt(-force, body.Position() - GetTransform().Up() * RollLever);
    } else {
        // A tenth of the torque at take-off, a twentieth after half a second, none after one.
        body.AddTorque(body.Forward() * (torque * AirRollShare * (1.0f - std::min(_jumpTime, 1.0f))));
    }
}

void BikeController::ApplyDrag(float scale) {
    // Multiplied by the velocity below, the first part grows with the square of the speed; the
    // second adds 2 N for each m/s at 200 kg.
    const float perSpeed = dragCoefficient() * GetSpeed() + RollingDragPerKilogram * RigidBody->Mass;
    RigidBody->AddForce(GetVelocity() * (-perSpeed * scale * SurfaceMean(&SurfaceHaptic::DragMultiplier)));
}

// Presses the bike down with the part of the turn's centripetal force that acts along its leaning frame.
void BikeController::ApplyDownforce(float groundSpeed) {
    // Mass times speed squared over the turn's radius, which is the wheelbase over the sine of the
    // steer: 1.4 m and 0.02 give 70 m, so 200 kg at 20 m/s need about 1143 N.
    const float centripetal = groundSpeed * groundSpeed * RigidBody->Mass * std::sin(std::abs(_rawSteer)) / _wheelBase;
    const float alongFrame = Math::Dot(centripetal * _groundSide, RigidBody->Up());
    RigidBody->AddForce(_groundNormal * (-DownforceCoefficient * std::abs(alongFrame)));
}

} // namespace Brightwhirl::Ibisco
