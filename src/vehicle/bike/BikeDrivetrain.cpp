// BikeController: from the levers to the torques at the wheels, and the grip that the tyres have for them.

#include "core/math/MathUtils.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

namespace {

// How grip changes at full lean.
constexpr float LeanSideGain = 0.1f;
constexpr float ThrottleSideLoss = 0.3f;
constexpr float WornTireGrip = 0.9f;

// Per call, not per second, so the rate of change follows the step length.
constexpr float EngineFrictionChangePerStep = 0.02f;
constexpr float UprightFrontBrakeShare = 0.6f;
constexpr float LeanedFrontBrakeShare = 0.1f;

} // namespace

// Each coefficient is computed afresh from the template's value, so the factors of one step never
// pile up on those of the last. Tyre wear weakens only the sideways grip, while throttle at lean
// weakens the forward grip of both wheels.
void BikeController::updateGrip() {
    auto& front = *FrontWheel->wheelCollider;
    auto& rear = *RearWheel->wheelCollider;
    const float throttle = inputThrottle();
    const float lean = RollRatio();

    // Throttle at lean loosens the rear until it slides, and then lets it bite again: that is the drift.
    const bool loosens = DriftActive && TcsAidLevel != TcsAidLevelEnum::High && !AIBike &&
                         std::abs(RearWheel->GetSlip().x) <= DriftSlipLimit;
    const float frontSide = 1.0f + LeanSideGain * lean;
    // The square root makes a little throttle count for much: at full lean a quarter throttle
    // already takes 0.15 of the possible 0.3, leaving the rear 0.95 against the front's 1.1.
    const float rearSide = frontSide - (loosens ? ThrottleSideLoss * lean * std::sqrt(throttle) : 0.0f);
    // A fallen bike gets zero for all four coefficients.
    const float tire = isFallen() ? 0.0f : Math::Lerp(WornTireGrip, 1.0f, stats.tires);
    const float forward = isFallen() ? 0.0f : 1.0f - ThrottleGripLossAtLean * lean * throttle;

    front.fFriction.forceCoefficient = forward * _frontWheel_fFriction_forceCoefficient;
    front.sFriction.forceCoefficient = tire * frontSide * _frontWheel_sFriction_forceCoefficient;
    rear.fFriction.forceCoefficient = forward * _rearWheel_fFriction_forceCoefficient;
    rear.sFriction.forceCoefficient = tire * rearSide * _rearWheel_sFriction_forceCoefficient;
}

// Returns true only when the material under the wheel has changed, so presets aren't set again on
// each step. A wheel that leaves the ground counts as a change to no material.
bool BikeController::checkSurfaceMaterial(const Wheel& wheel, std::optional<SurfaceHaptic>& surface,
                                          Asset<PhysicMaterial>& lastMaterial) const {
    const Ref<Collider>& ground = wheel.wheelCollider->wheelHit.collider();
    if (lastMaterial == (ground ? ground->Material.Get() : nullptr))
        return false;

    lastMaterial = ground ? ground->Material : nullptr;
    const auto row = std::ranges::find(surfaceHaptics, lastMaterial, &SurfaceHaptic::material);
    // The null test keeps a wheel without a material from matching a row whose own material is
    // unset. The table needs at least one row, since at(0) throws on an empty one.
    surface = lastMaterial && row != surfaceHaptics.end() ? *row : surfaceHaptics.at(0);
    return true;
}

void BikeController::applySufaceMaterial() {
    // Surfaces are replaced here but never given their first value; until both have one, presets
    // and engine friction stay as they are.
    if (!currentFrontSurface || !currentRearSurface)
        return;

    if (checkSurfaceMaterial(*FrontWheel, currentFrontSurface, lastFrontMaterial))
        FrontWheel->wheelCollider->SetActiveFrictionPreset(currentFrontSurface->frictionPreset);
    if (checkSurfaceMaterial(*RearWheel, currentRearSurface, lastRearMaterial))
        RearWheel->wheelCollider->SetActiveFrictionPreset(currentRearSurface->frictionPreset);

    const float friction = _engineFriction * SurfaceMean(&SurfaceHaptic::EngineFrictionMultiplier);
    Engine->SetRotationalFriction(
        Math::MoveTowards(Engine->GetRotationalFriction(), friction, EngineFrictionChangePerStep));
}

// The order matters: the engine takes its throttle and gear first, then updates from the rear
// wheel's spin, and only then is its torque read.
void BikeController::UpdateDrivetrain(float deltaTime) {
    const bool running = mCurrentState == BikeState::RUNNING;
    Engine->SetThrottle(running ? inputThrottle() : 0.0f);
    if (running) {
        updateDriveDirection(deltaTime, false);
    } else {
        // Neutral survives, so a bike put in neutral is not pulled into gear while it isn't
        // running.
        if (!Engine->isNeutral())
            Engine->currentGear = Ibisco::Engine::FirstGear;
        _changeDirectionTime = 0.0f;
    }

    // These ones stand when UseAntiSlip is off, because GetTCSFactors then writes nothing.
    Vec2 tractionFactors(1.0f);
    GetTCSFactors(tractionFactors);
    Engine->ExternalUpdate(RearWheel->wheelCollider->angularVelocity(), deltaTime, stats.exaustSystem);
    const Torques torques = UpdateTransmission(tractionFactors);

    // Braking moves to the rear as the bike leans. Of 850 N m the front gets 510 upright, 297.5 at
    // half lean and 85 at full lean.
    float front = torques.Brake * Math::Lerp(UprightFrontBrakeShare, LeanedFrontBrakeShare, RollRatio());
    float rear = torques.Brake - front;
    // Comes before the smoothing, so the added rear brake also lets go near the slip limits. The
    // throttle multiplier it sets is too late for this step's drive torque.
    understeerBrakeHelp(rear);
    rear = SmoothBrake(*RearWheel, RearBrakeSettings, _lastRearBrakeTorque, rear, deltaTime);
    front = SmoothBrake(*FrontWheel, FrontBrakeSettings, _lastFrontBrakeTorque, front, deltaTime);

    if (running)
        SetWheelTorques(torques.Drive, front, rear);
    else
        SetWheelTorques(0.0f, 0.0f, 0.0f);
}

// Holding the brake at a standstill selects reverse, and holding the throttle there selects first gear again.
void BikeController::updateDriveDirection(float deltaTime, bool reset) {
    constexpr float StandstillSpeed = 0.25f;
    constexpr float HoldSeconds = 1.0f;
    // Taking the time out and clearing it means that any step without a valid request starts the
    // hold again from zero.
    const float heldSeconds = std::exchange(_changeDirectionTime, 0.0f);
    if (Engine->isNeutral())
        return;
    int& gear = Engine->currentGear;
    if (reset) {
        gear = Ibisco::Engine::FirstGear;
        return;
    }

    // Reads the raw levers, since the other pair changes places in reverse. The two requests can't
    // both hold, as they need different gears.
    const bool wantsReverse = rawInputBrake() > 0.0f && gear == Ibisco::Engine::FirstGear && _speed < StandstillSpeed;
    const bool wantsForward = rawInputThrottle() > 0.0f && Engine->IsInReverse() && _speed > -StandstillSpeed;
    if (!wantsReverse && !wantsForward)
        return;
    if (heldSeconds > HoldSeconds)
        gear = wantsReverse ? Ibisco::Engine::ReverseGear : Ibisco::Engine::FirstGear;
    else
        _changeDirectionTime = heldSeconds + deltaTime;
}

void BikeController::GetTCSFactors(Vec2& factors) {
    if (!UseAntiSlip)
        return;

    // Off only widens the slip limits; UseAntiSlip is what turns the limiting off.
    const Vec2 limit = TcsAidLevel == TcsAidLevelEnum::Off ? AntiSlipMaxSlipNormal : AntiSlipMaxSlipInvasive;
    const Vec2 slip = RearWheel->GetSlip();
    for (int axis = 0; axis < 2; ++axis) {
        // One without slip, zero at the limit or beyond. A slip of 0.25 leaves 0.5 under a limit
        // of 0.5, but nothing under a limit of 0.1.
        const float margin = 1.0f - Math::Clamp01(std::abs(slip[axis]) / limit[axis]);
        const float target = Math::Clamp01(std::pow(margin, SlipCoefficientExp[axis]));
        // Eases both ways: with a step of 0.01, falling from 1 to 0.5 takes about 50 calls.
        lastSlipCoefficients[axis] =
            Math::MoveTowards(lastSlipCoefficients[axis], target, slipCoefficientInterpolationFactor[axis]);
    }
    factors = lastSlipCoefficients;
}

BikeController::Torques BikeController::UpdateTransmission(Vec2 tractionFactors) const {
    // The torque fades to nothing around the top speed; all in km/h.
    constexpr float FadeBelowTop = 25.0f;
    constexpr float CutAboveTop = 10.0f;
    constexpr float ReverseFade = 10.0f;
    const bool reverse = Engine->IsInReverse();
    // Going forward with a maximum of 180 km/h, torque is full up to 155, about 29% at 180 and
    // gone at 190. Reverse with a limit of 40 fades from 30 and ends at 40 itself.
    const float fade = reverse ? std::max(MaxRevSpeed - ReverseFade, 0.0f) : maxSpeed() - FadeBelowTop;
    const float cut = reverse ? MaxRevSpeed : maxSpeed() + CutAboveTop;
    const float share = Orvo_RampFunc(std::abs(_speed) * MathUtils::MS_TO_KMH, fade, 1.0f, cut, 0.0f);
    return {.Drive = tractionFactors.y * Engine->GetTorque() * share, .Brake = inputBrake() * maxBrake()};
}

// Asking for nearly all the lean there is, at speed, brakes the rear and cuts the throttle.
void BikeController::understeerBrakeHelp(float& rear) {
    constexpr float FromSpeed = 10.0f;
    constexpr float FullSpeed = 20.0f;
    constexpr float FromSteerOnRoad = 0.99f;
    constexpr float FromSteerOffroad = 0.75f;

    // Both surfaces must have been set by now, because value() throws on an empty one. One wheel
    // off the road is enough for the offroad threshold.
    const bool offroad = currentFrontSurface.value().Offroad || currentRearSurface.value().Offroad;
    float help = 0.0f;
    // The speeds are in m/s. Offroad at 15 m/s with 0.875 of steer, each factor is 0.5 and the
    // help 0.25: a quarter of the full brake and a throttle multiplier of 0.75.
    if (offroad || BrakeHelp || AIBike)
        help = Math::InverseLerp(FromSpeed, FullSpeed, _speed) *
               Math::InverseLerp(offroad ? FromSteerOffroad : FromSteerOnRoad, 1.0f, std::abs(inputSteer()));
    // The larger of the two, not their sum, so the rider's own stronger braking is left unchanged.
    rear = std::max(help * maxBrake(), rear);
    _throttleMultipler = 1.0f - help;
}

float BikeController::SmoothBrake(const Wheel& wheel, const BrakeSettings& settings, float& last, float wanted,
                                  float deltaTime) const {
    constexpr float FullEffectSpeed = 10.0f;
    constexpr float Rate = 20.0f;

    // With the wheel in the air the target stays zero, and the torque fades out instead of
    // stopping at once.
    float target = 0.0f;
    if (wheel.IsGrounded()) {
        const Vec2 slip = glm::abs(wheel.GetSlip());
        // The shares add up, so half of each limit already counts as being at the limit. Both
        // limits must be above zero.
        const float nearLimit = Math::Clamp01(slip.x / settings.MaxLateralSlip + slip.y / settings.MaxLongitudinalSlip);
        // Slip matters less at low speed: at the limit the brake lets go fully from 10 m/s, by
        // half at 5 m/s and not at all at rest, where it can still hold the bike.
        target = wanted * (1.0f - std::min(GetSpeed() / FullEffectSpeed, 1.0f) * nearLimit);
    }
    // Closes part of the gap on each call, 40% with a step of 0.02 s. The caller keeps one last
    // value per wheel, and it goes on following even while the bike isn't running.
    return last = Math::Lerp(last, target, Rate * deltaTime);
}

// Drive goes to the rear wheel alone.
void BikeController::SetWheelTorques(float drive, float frontBrake, float rearBrake) {
    RearWheel->SetTorque(drive);
    FrontWheel->SetBrake(frontBrake);
    RearWheel->SetBrake(rearBrake);
}

} // namespace Brightwhirl::Ibisco
