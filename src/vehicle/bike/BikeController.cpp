/*
 * Drives a bike through its physics steps and its states. OnStart captures the starting values of
 * body and wheels; OnFixedStep then refreshes speed, ground directions, input and grip, runs the
 * drivetrain, and lets DoDynamicControl act on the state. A spawn passes through SPAWNING and
 * SPAWNED, where the bike settles, to RUNNING, where it is ridden until IsFallen holds and the
 * state becomes FALLEN. StartReposition leads back to SPAWNING. _CM is empty until OnStart has set
 * it, and setState and resetDynamics test it to leave values alone that are not captured yet.
 */
#include "vehicle/bike/BikeController.h"

#include "core/math/MathUtils.h"

namespace Brightwhirl::Ibisco {

REFLECT(BikeController, Component) {
    FIELD(RigidBody);
    FIELD(mCollider);
    FIELD(Engine);
    FIELD(FrontWheel);
    FIELD(RearWheel);
    FIELD(inputController);
    FIELD(stats);
    FIELD(AIBike);
    FIELD(inertiaBox);
    FIELD(MaxSpeed);
    FIELD(MaxRevSpeed);
    FIELD(DragCoefficient);
    FIELD(DownforceCoefficient);
    FIELD(MoveCoM);
    FIELD(MaxCoMShift);
    FIELD(maxSteerAngle);
    FIELD(steerAngleFollowDelta);
    FIELD(frontCasterAngle);
    FIELD(MaxBankAngle);
    FIELD(SteerHelp);
    FIELD(SteerSlipBySpeed);
    FIELD(GripBySpeed);
    FIELD(MaxBrake);
    FIELD(BrakeRepartionFront);
    FIELD(AerodynamicBrake);
    FIELD(RearBrakeSettings);
    FIELD(FrontBrakeSettings);
    FIELD(BrakeHelp);
    FIELD(surfaceHaptics);
    FIELD(ThrottleGripLossAtLean);
    FIELD(DriftActive);
    FIELD(DriftSlipLimit);
    FIELD(TcsAidLevel);
    FIELD(UseAntiSlip);
    FIELD(SlipCoefficientExp);
    FIELD(lastSlipCoefficients);
    FIELD(slipCoefficientInterpolationFactor);
    FIELD(AntiSlipMaxSlipInvasive);
    FIELD(AntiSlipMaxSlipNormal);
    FIELD(WheelieMinBrakeThreshold);
    FIELD(WheelieMaxAngleThreshold);
    FIELD(_maxWheelieAngle);
    FIELD(_StoppieMinSpeedThreshold);
    FIELD(_StoppieMaxSpeedThreshold);
    FIELD(_maxStoppieAngle);
    FIELD(FallConditions);
    FIELD(HardImpactVelocityThreshold);
    FIELD(UseSimplifiedCollisions);
    FIELD(BarrierLayers);
    FIELD(BarrierFeelers);
}

namespace {

// What wear leaves of each limit at its worst.
constexpr float WornSpeed = 0.9f;
constexpr float WornBrake = 0.7f;
constexpr float WornDrag = 1.5f;

constexpr int SpawnSteps = 3;
constexpr float FallenAngularDrag = 10.0f;
constexpr float AirThrottleFadeRate = 10.0f; ///< Per second.
constexpr float AccelerationBlendRate = 10.0f;

} // namespace

// A straight line from (x0, y0) to (x1, y1), flat on either side. With x0 equal to x1 the two
// tests catch every number, so the division does not meet a zero width.
float BikeController::Orvo_RampFunc(float x, float x0, float y0, float x1, float y1) {
    return x <= x0 ? y0 : x >= x1 ? y1 : y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

void BikeController::OnStart() {
    if (!FrontWheel || !RearWheel) {
        Log::Error("Missing Wheels");
        SetEnabled(false);
        return;
    }
    if (surfaceHaptics.empty()) {
        SetEnabled(false);
        throw std::invalid_argument("surfaceHaptics needs at least the default row");
    }

    _wheelBase = Math::Distance(FrontWheel->GetTransform().Position(), RearWheel->GetTransform().Position());
    calcInertiaTensor();
    _CM = RigidBody->GetComponent<Korrin::Rollvane::CenterOfMass>();
    // The resting offset, to which ShiftCenterOfMass adds and resetDynamics returns.
    _CM_Offset = _CM->centerOfMassOffset;

    _frontWheel_fFriction_forceCoefficient = FrontWheel->wheelCollider->fFriction.forceCoefficient;
    _frontWheel_sFriction_forceCoefficient = FrontWheel->wheelCollider->sFriction.forceCoefficient;
    _rearWheel_fFriction_forceCoefficient = RearWheel->wheelCollider->fFriction.forceCoefficient;
    _rearWheel_sFriction_forceCoefficient = RearWheel->wheelCollider->sFriction.forceCoefficient;
    _engineFriction = Engine->GetRotationalFriction();
    // Kept so that setState can undo the higher drag of a fallen bike.
    _angularDrag = RigidBody->AngularDrag;
    _bodyMiddle = mCollider ? mCollider->LocalBounds().Center : Math::Zero;
    for (const Vec3& feeler : BarrierFeelers)
        _feelerReach = std::max(_feelerReach, Math::Distance(_bodyMiddle, feeler));

    currentFrontSurface = currentRearSurface = surfaceHaptics.front();
    _cachedInputData = {};
}

// The inertia of a solid box of even density: 120 kg in a box of 1 by 1 by 2 gives 50, 50 and 20.
void BikeController::calcInertiaTensor() {
    const Vec3 squares = inertiaBox * inertiaBox;
    _inertiaTensor =
        RigidBody->Mass / 12.0f * Vec3(squares.y + squares.z, squares.x + squares.z, squares.x + squares.y);
    RigidBody->SetInertiaTensor(_inertiaTensor);
}

void BikeController::OnFixedStep() {
    const float deltaTime = Time::FixedDelta();
    if (RigidBody->InertiaTensor() != _inertiaTensor)
        RigidBody->SetInertiaTensor(_inertiaTensor);
    _speed = Math::Dot(GetVelocity(), RigidBody->Forward());
    // maxSpeed is in km/h: at a limit of 180, which is 50 m/s, a speed of 25 m/s gives 0.5, and
    // rolling backwards gives 0.
    _speedRatio = Math::Clamp01(_speed / (maxSpeed() / MathUtils::MS_TO_KMH));

    KeepOutOfBarriers();
    updateGroundDirections();
    cacheInputData(deltaTime);
    updateGrip();
    applySufaceMaterial();
    // Held a second, the bike has settled on its wheels and is put to sleep until it is let go.
    if (_heldAsleep && ++_heldSteps >= static_cast<int>(1.0f / deltaTime))
        RigidBody->Sleep();
    // A held bike keeps only the motion along its own up axis, so it can settle on its wheels but
    // not roll away. A sleeping one is not touched, so that it stays asleep.
    if (_forceBrake && !RigidBody->IsSleeping())
        RigidBody->SetVelocity(Math::Project(GetVelocity(), RigidBody->Up()));
    UpdateDrivetrain(deltaTime);

    // Measured against the velocity stored at the end of the last step, so it has to be taken
    // before UpdateDynamicsData replaces that. A gain of 0.2 m/s in 0.02 s is 10 m/s per second.
    const Vec3 acceleration = (GetVelocity() - _dynamicState.velocity) / deltaTime;
    DoDynamicControl(deltaTime);
    UpdateDynamicsData(acceleration, deltaTime);
}

void BikeController::updateGroundDirections() {
    Vec3 normalSum;
    for (const Ref<Wheel>& wheel : {FrontWheel, RearWheel})
        if (wheel->IsGrounded())
            normalSum += wheel->wheelCollider->wheelHit.normal();

    // Two grounded wheels give the mean direction of their normals; in the air the world's up
    // stands in for the ground.
    _groundNormal = IsAnyWheelGrounded() ? Math::Normalized(normalSum) : Math::Up;
    _groundForward = Math::Normalized(Math::ProjectOnPlane(RigidBody->Forward(), _groundNormal));
    _groundSide = Math::Normalized(Math::Cross(_groundNormal, _groundForward));
}

void BikeController::cacheInputData(float deltaTime) {
    if (_physicsStateRecorder.restoring)
        return;

    CachedInputData& cached = _cachedInputData;
    // A copy, because SetControls overwrites the values that the throttle fade and the steering
    // speed start from.
    const CachedInputData before = cached;
    SetControls(cached, ControlsOf(*inputController));
    // In the air the throttle fades from where it was, whatever the rider does.
    if (!RearWheel->IsGrounded())
        cached.throttle = Math::MoveTowards(before.throttle, 0.0f, AirThrottleFadeRate * deltaTime);
    cached.prev_steer = before.steer;
    cached.steer_speed = (cached.steer - cached.prev_steer) / deltaTime;
}

void BikeController::DoDynamicControl(float deltaTime) {
    _jumpTime = IsAnyWheelGrounded() ? 0.0f : _jumpTime + deltaTime;

    switch (mCurrentState) {
    case BikeState::STARTING:
        _spawnedFrames = 0;
        setState(BikeState::SPAWNING);
        break;
    case BikeState::SPAWNING: UpdateSpawning(); break;
    case BikeState::SPAWNED: WaitForSteadyWheels(); break;
    case BikeState::RUNNING:
        // Tested before riding, so a bike that has just fallen gets no more balancing forces in
        // this step.
        if (IsFallen(*FrontWheel, *RearWheel, deltaTime))
            setState(BikeState::FALLEN);
        else
            Ride(deltaTime);
        break;
    case BikeState::FALLEN: UpdateFallen(); break;
    case BikeState::REPLAY:
    case BikeState::REWIND: break;
    }
}

void BikeController::UpdateSpawning() {
    if (++_spawnedFrames < SpawnSteps)
        return;
    setState(BikeState::SPAWNED);
    // Clears whatever motion the spawning steps have built up.
    EndReposition();
}

// Riding starts once both wheels touch the ground with their sideways slip under the fall limits.
// While both touch but one slips too far, rotation is frozen; with a wheel off the ground nothing
// changes.
void BikeController::WaitForSteadyWheels() {
    if (!FrontWheel->IsGrounded() || !RearWheel->IsGrounded())
        return;
    const bool steady = std::abs(FrontWheel->GetSlip().x) < FallConditions.fallenSlipTresholdFront &&
                        std::abs(RearWheel->GetSlip().x) < FallConditions.fallenSlipTresholdRear;
    RigidBody->FreezeRotation = !steady;
    if (steady)
        setState(BikeState::RUNNING);
}

void BikeController::UpdateDynamicsData(Vec3 acceleration, float deltaTime) {
    const Vec3 forward = RigidBody->Forward();
    // Blends from the last step's raw acceleration, so it needs _dynamicState before the next
    // statement replaces it. At 50 steps a second, 2 followed by 7 gives 3.
    _smoothAcceleration = Math::Lerp(Math::Dot(_dynamicState.acceleration, forward), Math::Dot(acceleration, forward),
                                     AccelerationBlendRate * deltaTime);
    _dynamicState = {GetVelocity(), GetAngularVelocity(), acceleration};

    const float speed = GetSpeed();
    Acceleration = (speed - PreviousSpeed) / deltaTime;
    Jerk = (Acceleration - PreviousAcceleration) / deltaTime;
    PreviousAcceleration = Acceleration;
    PreviousSpeed = speed;
}

void BikeController::setState(BikeState state) {
    // The event is for real changes only, while the effects below run on each call, so a bike
    // already SPAWNING still has its derivatives reset.
    if (std::exchange(mCurrentState, state) != state)
        OnBikeStateChanged.Raise(*this, state);

    if (state == BikeState::FALLEN) {
        RigidBody->AngularDrag = FallenAngularDrag;
        onFall.Raise();
        return;
    }
    // Before the start, the body still has the drag that is yet to be captured.
    if (_CM)
        RigidBody->AngularDrag = _angularDrag;
    if (state == BikeState::SPAWNING)
        OnSpawning();
}

void BikeController::OnSpawning() {
    // The last speed goes to zero with the bike's own, or the stop of a reposition would read as a
    // huge deceleration.
    PreviousAcceleration = Jerk = PreviousSpeed = 0.0f;
}

void BikeController::StartReposition(Vec3 position, Quat rotation) {
    resetDynamics();
    RigidBody->Teleport(position, rotation);
    Engine->currentGear = Ibisco::Engine::FirstGear;
    // Also a way out of FALLEN: this gives the body its captured angular drag back.
    setState(BikeState::SPAWNING);
    _spawnedFrames = 0;
    _changeDirectionTime = 0.0f;
}

void BikeController::EndReposition() {
    resetDynamics();
    _spawnedFrames = 0;
    _changeDirectionTime = 0.0f;
}

void BikeController::resetDynamics() {
    if (_CM)
        _CM->centerOfMassOffset = _CM_Offset;
    RigidBody->SetVelocity(Math::Zero);
    RigidBody->SetAngularVelocity(Math::Zero);
    // The wheels' spin goes too, or it would push the standing bike off.
    FrontWheel->wheelCollider->wheel.angularVelocity = 0.0f;
    RearWheel->wheelCollider->wheel.angularVelocity = 0.0f;
}

void BikeController::resetTimers() {
    _smoothAcceleration = _lastRearBrakeTorque = _lastFrontBrakeTorque = 0.0f;
    _changeDirectionTime = _fallConditionTime = _jumpTime = _collisionContactTime = 0.0f;
    _timerTime = _rewindTime = _inputTime = 0.0f;
}

void BikeController::setNeutralAndBrake(bool hold) {
    Engine->setNeutral(hold);
    _forceBrake = hold;
    // A bike held still falls asleep once it has settled, and wakes as it is let go: so it starts from the same state
    // however long it was held (the circuit's dressing, the intro that a player watches), for the same race.
    if (hold && !_heldAsleep) {
        // Saved only on the first hold: a second one would save the true that is set here, and the
        // release could not restore the body's own setting.
        _couldSleep = RigidBody->CanSleep;
        RigidBody->CanSleep = _heldAsleep = true;
        _heldSteps = 0;
    } else if (!hold && _heldAsleep) {
        RigidBody->CanSleep = _couldSleep;
        _heldAsleep = false;
        RigidBody->WakeUp();
    }
}

void BikeController::setTCSAidLevel(int level) {
    TcsAidLevel = static_cast<TcsAidLevelEnum>(Math::Clamp(level, 0, static_cast<int>(TcsAidLevelEnum::High)));
}

// A MaxSpeed of 300 becomes 270 at a stats.engine of 0, 285 at 0.5 and stays 300 at 1.
float BikeController::maxSpeed() const {
    return Math::Lerp(WornSpeed * MaxSpeed, MaxSpeed, stats.engine);
}

float BikeController::maxBrake() const {
    return Math::Lerp(WornBrake * MaxBrake, MaxBrake, stats.brakes);
}

// Wear works the other way here: it raises the drag, by half at the worst.
float BikeController::dragCoefficient() const {
    return Math::Lerp(WornDrag * DragCoefficient, DragCoefficient, stats.engine);
}

float BikeController::inputThrottle() const {
    // In reverse the levers change roles: the brake lever drives the bike, and inputBrake reads
    // the throttle.
    const float lever = Engine->IsInReverse() ? rawInputBrake() : rawInputThrottle();
    return Math::Clamp(lever * _throttleMultipler, 0.0f, maxInputThrottle());
}

float BikeController::maxInputThrottle() const {
    // Surfaces of 1 and 0.6 let inputThrottle pass at most 0.8.
    return SurfaceMean(&SurfaceHaptic::ThrottleMultiplier);
}

float BikeController::inputBrake() const {
    return _forceBrake ? 1.0f : Engine->IsInReverse() ? rawInputThrottle() : rawInputBrake();
}

float BikeController::SurfaceMean(float SurfaceHaptic::* multiplier) const {
    // Without surfaces, as before OnStart, nothing is scaled.
    if (!currentFrontSurface || !currentRearSurface)
        return 1.0f;
    return 0.5f * ((*currentFrontSurface).*multiplier + (*currentRearSurface).*multiplier);
}

} // namespace Brightwhirl::Ibisco
