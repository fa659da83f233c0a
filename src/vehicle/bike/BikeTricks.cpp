// BikeController: wheelies and stoppies. The rider's request starts one; it lasts while the conditions hold.

#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

namespace {

// In m/s, so 36 km/h.
constexpr float MinWheelieSpeed = 10.0f;
constexpr float WheelieRate = 80.0f; ///< Degrees per second.
constexpr float MaxStoppieLean = 10.0f;
constexpr float MinStoppieBrake = 0.9f;
constexpr float StoppieRate = 100.0f;

// A positive pitch is nose down, so these give PitchTowards the side to which its angle counts.
constexpr float NoseUp = -1.0f;
constexpr float NoseDown = 1.0f;

} // namespace

// The request is needed only to start: from then on _wheelie stands in for it until another
// condition fails. The target climbs by 1.6 degrees in a step of 0.02 s. On failure it drops to 0
// and the torque stops, so the next wheelie builds up from level.
void BikeController::updateWheelie(float deltaTime) {
    const bool allowed = (_wheelie || _cachedInputData.wheelie > 0.0f) && !Engine->IsInReverse() &&
                         RearWheel->IsGrounded() && FlatSpeed() > MinWheelieSpeed && inputThrottle() > 0.0f &&
                         std::abs(RollAngle()) <= Math::Clamp(WheelieMaxAngleThreshold, 0.0f, MaxBankAngle) &&
                         inputBrake() <= Math::Clamp01(WheelieMinBrakeThreshold);
    _wheelieAngle = allowed ? Math::MoveTowards(_wheelieAngle, _maxWheelieAngle, WheelieRate * deltaTime) : 0.0f;
    if (allowed)
        PitchTowards(_wheelieAngle, NoseUp);
    SetWheelie(allowed);
}

// Works like updateWheelie, but needs hard braking and a speed between two limits, so a stoppie
// ends by itself as the bike slows.
void BikeController::updateStoppie(float deltaTime) {
    const bool allowed = (_stoppie || _cachedInputData.stoppie > 0.0f) && !Engine->IsInReverse() &&
                         FrontWheel->IsGrounded() && std::abs(RollAngle()) < MaxStoppieLean &&
                         inputBrake() > MinStoppieBrake && FlatSpeed() > _StoppieMinSpeedThreshold &&
                         FlatSpeed() < _StoppieMaxSpeedThreshold;
    _stoppieAngle = allowed ? Math::MoveTowards(_stoppieAngle, _maxStoppieAngle, StoppieRate * deltaTime) : 0.0f;
    if (allowed) {
        PitchTowards(_stoppieAngle, NoseDown);
        // Only the spin about the bike's right axis is kept, so it cannot yaw or roll while it
        // stands on the front wheel.
        RigidBody->SetAngularVelocity(Math::Project(GetAngularVelocity(), RigidBody->Right()));
    }
    SetStoppie(allowed);
}

// Raises the event on a change only, and before the field is set: a listener that reads _wheelie
// still finds the old value.
void BikeController::SetWheelie(bool wheelie) {
    if (wheelie == _wheelie)
        return;
    onWheelieChanged.Raise(wheelie);
    _wheelie = wheelie;
}

void BikeController::SetStoppie(bool stoppie) {
    if (stoppie == _stoppie)
        return;
    onStoppieChanged.Raise(stoppie);
    _stoppie = stoppie;
}

// Negative when the bike moves backwards, which fails the speed tests above. The projected
// direction is not rescaled, so a pitched bike reads slower: 20 m/s level with the nose 60 degrees
// up gives 10.
float BikeController::FlatSpeed() const {
    return Math::Dot(GetVelocity(), Math::ProjectOnPlane(RigidBody->Forward(), Math::Up));
}

// A damped spring for each kilogram, which stiffens for as long as the wheel has yet to come up.
void BikeController::PitchTowards(float angle, float direction) {
    constexpr float Gravity = 9.81f;
    constexpr float Stiffness = 2.0f;
    constexpr float StiffeningPerRadian = 10.0f;
    constexpr float Damping = 5.5f;

    // Brings the angle into -180 to 180, so 350 reads as -10, which is 10 degrees nose up.
    const float pitch = Math::DeltaAngle(0.0f, GetTransform().EulerAngles().x);
    const float error = (direction * angle - pitch) * Math::DegToRad;
    // For a wheelie at 10 degrees with a target of 30, the error is -20 degrees or -0.35 rad, and
    // the stiffness 2 + 3.5 = 5.5. Past the target the extra term is 0, so the bike is drawn back
    // gently.
    const float stiffness = Stiffness + StiffeningPerRadian * std::max(direction * error, 0.0f);
    const Vec3 right = RigidBody->Right();
    const float torque = error * stiffness * Gravity - Damping * Math::Dot(GetAngularVelocity(), right);
    RigidBody->AddTorque(right * (torque * RigidBody->Mass));
}

} // namespace Brightwhirl::Ibisco
