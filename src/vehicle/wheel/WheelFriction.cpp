// WheelController: slip, grip, the wheel's spin, and the force that all this puts on the body.

#include "vehicle/wheel/WheelController.h"

namespace Korrin::Rollvane {

namespace {

constexpr float GripGain = 1.3f;
// A sideways slip angle of 80 degrees counts as a slip of 1. The arc tangent can reach 90, so
// sideways slip goes up to 1.125.
constexpr float FullSlipDegrees = 80.0f;
// Slip is a ratio of speeds; these two keep it finite near a standstill.
constexpr float SidewaysSpeedFloor = 3.0f;
constexpr float ForwardSpeedFloor = 0.22f;
constexpr float MinGripSlip = 0.05f; ///< A tyre that does not slip yet can still transmit a force.
constexpr float MaxWheelspin = 1000.0f;
constexpr float RpmPerRadianPerSecond = 9.55f;
constexpr float CreepSpeed = 1.0f;
constexpr float CreepSmoothingRate = 2.0f;
constexpr float MaxClimbingSpeed = 8.0f;

void CapForce(WheelController::Friction& friction) {
    if (friction.maxForce > 0.0f)
        friction.force = Math::Clamp(friction.force, -friction.maxForce, friction.maxForce);
}

} // namespace

void WheelController::SetBrakeTorque(float torque) {
    if (torque < 0.0f)
        Log::Warning("Brake torque must be positive and so was set to 0.");
    wheel.brakeTorque = std::max(torque, 0.0f);
}

void WheelController::SetActiveFrictionPreset(FrictionPresetEnum preset) {
    GetFrictionPreset(preset);
    activeFrictionPresetEnum = preset;
}

void WheelController::SetActiveFrictionPreset(const FrictionPreset& preset) {
    const std::vector<FrictionPreset>& presets = FrictionPreset::FrictionPresetList();
    const auto namesake = std::ranges::find(presets, preset.name, &FrictionPreset::name);
    if (namesake == presets.end())
        throw std::invalid_argument("There is no friction preset called " + preset.name);
    // The position in the list doubles as the enum value, so the list must keep the enum's order.
    activeFrictionPresetEnum = static_cast<FrictionPresetEnum>(namesake - presets.begin());
    // Keeps the address of the caller's object, not of its namesake in the list, so that object
    // must outlive its use here.
    activeFrictionPreset = &preset;
}

// Not a plain lookup: it also makes the preset the active one, and leaves activeFrictionPresetEnum
// to the caller.
const FrictionPreset& WheelController::GetFrictionPreset(FrictionPresetEnum preset) {
    activeFrictionPreset = &FrictionPreset::FrictionPresetList().at(static_cast<size_t>(preset));
    return *activeFrictionPreset;
}

void WheelController::FrictionUpdate(float deltaTime) {
    prevForwardSpeed = fFriction.speed;
    const Vec3 velocity = hasHit ? parentRigidbody->VelocityAt(wheelHit.point()) : wheel.velocity;
    fFriction.speed = Math::Dot(velocity, hasHit ? wheelHit.forwardDir : wheel.forward);
    sFriction.speed = hasHit ? Math::Dot(velocity, wheelHit.sidewaysDir) : 0.0f;
    slipAngle = hasHit ? Math::SignedAngle(wheelHit.forwardDir, velocity, wheelHit.normal()) : 0.0f;

    const float groundSpeed = Math::Length(velocity);
    // The order counts. Both slips use the spin as it stood before this update, and
    // UpdateForwardSlip sets the maxPutDownForce that UpdateSpin and UpdateForwardForce then hold
    // drive and brake against.
    UpdateSidewaysFriction(groundSpeed);
    UpdateForwardSlip();
    UpdateSpin(deltaTime);
    UpdateForwardForce(groundSpeed, deltaTime);
    CapForce(fFriction);
    CapForce(sFriction);

    if (hasHit) {
        wheelHit.forwardSlip = fFriction.slip;
        wheelHit.sidewaysSlip = sFriction.slip;
    }
    prevFreeRollingAngularVelocity = wheel.freeRollingAngularVelocity;
}

void WheelController::UpdateSidewaysFriction(float groundSpeed) {
    sFriction.slip = sFriction.force = 0.0f;
    if (!hasHit)
        return;
    // Runs on each update with ground contact, so another preset chosen for a tracked vehicle
    // lasts only until then.
    if (trackedVehicle)
        SetActiveFrictionPreset(FrictionPresetEnum::Tracks);

    // The floor fades out with speed: 3 at a standstill, 1 at a ground speed of 2, none from 3 on.
    // A sideways speed of 3 over a tread speed of 3 is 45 degrees, a slip of 0.56.
    const float treadSpeed =
        std::max(std::abs(wheel.angularVelocity * wheel.tireRadius), std::max(SidewaysSpeedFloor - groundSpeed, 0.0f));
    // Not a quotient, which a locked wheel sliding dead straight would make 0 / 0.
    if (fFriction.speed != 0.0f)
        sFriction.slip = std::atan2(sFriction.speed, treadSpeed) * Math::RadToDeg / FullSlipDegrees;
    const float grip = activeFrictionPreset->Curve().Evaluate(std::abs(sFriction.slip));
    // Carries the sign of the slip; UpdateForces subtracts it, so that it works against the
    // sideways motion.
    sFriction.force = Math::Sign(sFriction.slip) * grip * wheel.tireLoad * sFriction.forceCoefficient * GripGain;
}

void WheelController::UpdateForwardSlip() {
    // Positive when the tread outruns the ground. A tread speed of 12 at a forward speed of 10
    // gives 2 / 10 = 0.2 before the coefficient; a locked wheel gives -1.
    const float slidingSpeed = wheel.tireRadius * wheel.angularVelocity - fFriction.speed;
    fFriction.slip =
        hasHit ? fFriction.slipCoefficient * slidingSpeed / std::max(std::abs(fFriction.speed), ForwardSpeedFloor)
               : 0.0f;

    const float grip =
        trackedVehicle ? 1.0f : activeFrictionPreset->Curve().Evaluate(std::max(std::abs(fFriction.slip), MinGripSlip));
    maxPutDownForce = grip * wheel.tireLoad * fFriction.forceCoefficient * GripGain;
}

void WheelController::UpdateSpin(float deltaTime) {
    const float radius = wheel.tireRadius;
    const float drive = wheel.motorTorque / radius;
    const float brake = std::abs(wheel.brakeTorque / radius);
    const float inertia = wheel.mass * radius * radius;
    // The change of spin that one newton at the tread causes in this step. Mass 20, radius 0.5 and
    // a step of 0.02 give an inertia of 5, and so 0.02 * 0.5 / 5 = 0.002.
    const float spinPerNewton = inertia != 0.0f ? deltaTime * radius / inertia : 0.0f;

    // Drive beyond the grip spins the wheel up; drive below it lets the wheelspin die away.
    float& wheelspin = wheel.residualAngularVelocity;
    wheelspin += Math::Sign(drive) * (std::abs(drive) - maxPutDownForce) * spinPerNewton;
    // The decay stops at 0 instead of running on into the opposite spin, and a reversed drive
    // drops the old wheelspin at once.
    wheelspin = drive >= 0.0f ? std::max(wheelspin, 0.0f) : std::min(wheelspin, 0.0f);

    wheel.freeRollingAngularVelocity = fFriction.speed / radius;
    // The brakes move the whole spin towards 0 and stop there, so they can lock the wheel but not
    // turn it backwards.
    wheel.angularVelocity =
        Math::MoveTowards(wheel.freeRollingAngularVelocity + wheelspin, 0.0f, brake * spinPerNewton);
    wheelspin = Math::Clamp(wheelspin, -MaxWheelspin, MaxWheelspin);

    // Brakes that beat the drive but not the grip do not make the tyre slide. With a grip of 2500
    // and no drive, a brake of 2000 leaves the wheel turning at ground speed; one of 3000 keeps
    // the braked spin.
    const bool brakesWithinGrip = hasHit && std::abs(drive) < brake && brake < maxPutDownForce;
    if (brakesWithinGrip || trackedVehicle)
        wheel.angularVelocity = wheel.freeRollingAngularVelocity;
    wheel.rpm = wheel.angularVelocity * RpmPerRadianPerSecond;
}

void WheelController::UpdateForwardForce(float groundSpeed, float deltaTime) {
    fFriction.force = 0.0f;
    if (!hasHit)
        return;

    const float speed = groundSpeed < CreepSpeed
                            ? Math::SmoothStep(prevForwardSpeed, fFriction.speed, CreepSmoothingRate * deltaTime)
                            : fFriction.speed;
    const float drive = wheel.motorTorque / wheel.tireRadius;
    // The speed gives the brake its direction and fades it out below 1, so that it does not push a
    // standing wheel: at 0.5, a brake of 2000 counts as 1000.
    const float brake = Math::Clamp(speed, -1.0f, 1.0f) * std::abs(wheel.brakeTorque / wheel.tireRadius);
    fFriction.force = Math::Clamp(drive - brake, -maxPutDownForce, maxPutDownForce) * fFriction.forceCoefficient;
}

void WheelController::UpdateForces() {
    if (!StandsOnGround())
        return;

    const Vec3 totalForce = wheelHit.normal() * wheel.tireLoad + wheel.forward * ClimbingForce(wheel.tireLoad) -
                            wheelHit.sidewaysDir * sFriction.force + wheelHit.forwardDir * fFriction.force;
    // A quarter of the way from the contact to the spring's target point. The struck body gets the
    // opposite force at the same place.
    const Vec3 forcePoint = Math::Lerp(wheelHit.point(), spring.targetPoint, 0.25f);
    parentRigidbody->AddForceAt(totalForce, forcePoint);
    if (applyForceToOthers && wheelHit.raycastHit.Body)
        wheelHit.raycastHit.Body->AddForceAt(-totalForce, forcePoint);
}

// At low speed, an edge ahead of the hub or behind it pushes the wheel along, as when it climbs a kerb.
float WheelController::ClimbingForce(float load) const {
    // A single ray's hit is the hub itself, up to rounding, and so says nothing about edges.
    if (singleRay || std::abs(fFriction.speed) >= MaxClimbingSpeed)
        return 0.0f;
    const Vec3 hitDir = wheel.worldPosition - wheelHit.point();
    const Vec3 alternateForwardNormal = Math::Normalized(hitDir);
    if (alternateForwardNormal == Math::Zero)
        return 0.0f;

    const Vec3 projectedNormal = Math::Normalized(Math::ProjectOnPlane(wheelHit.normal(), wheel.right));
    const Vec3 projectedAltNormal = Math::Normalized(Math::ProjectOnPlane(alternateForwardNormal, wheel.right));
    // Grows with the angle between the ground's normal and the direction to the hub: nothing where
    // they agree, half the load at 60 degrees. A contact with a positive angleForward pushes
    // against wheel.forward, one with a negative angle along it.
    return -Math::Sign(wheelHit.angleForward) * load *
           (1.0f - std::abs(Math::Dot(projectedNormal, projectedAltNormal)));
}

} // namespace Korrin::Rollvane
