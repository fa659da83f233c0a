// BikeController: what it tells the rest of the game about itself.

#include "core/math/MathUtils.h"
#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

namespace {

/// The angle of a unit vector above the horizon.
float Elevation(Vec3 direction) {
    // The height of a unit vector is the sine of its angle: 0.5 gives 30 degrees. The result stays
    // within -90 to 90.
    return Math::Asin(direction.y) * Math::RadToDeg;
}

} // namespace

// Expects maxSpeed() in km/h: 25 m/s is 90 km/h, or 0.5 of a top speed of 180. Rolling backwards
// counts as positive too, and nothing caps the result at 1.
float BikeController::GetNormalizedSpeed() const {
    return std::abs(GetSpeed() * MathUtils::MS_TO_KMH / maxSpeed());
}

// Pitch shortens both heights by the same factor, so it cancels out of the ratio. The angle runs
// on past 90 degrees for a bike on its way upside down, and is positive with the right side
// raised.
float BikeController::RollAngle() const {
    const Transform& transform = GetTransform();
    return std::atan2(transform.Right().y, transform.Up().y) * Math::RadToDeg;
}

// Folds back past 90 degrees, unlike RollAngle: a level bike rolled by 120 gives 60 here.
float BikeController::GetBankingAngle() const {
    return Elevation(RigidBody->GetTransform().Right());
}

// The climb of the nose above the horizon; turning on level ground does not change it.
float BikeController::GetYawAngle() const {
    return Elevation(RigidBody->GetTransform().Forward());
}

EngineData BikeController::GetEngineData() {
    const int maxRpm = Math::ToInt(Engine->EngineData.fMaxRpm);
    return mEngineData = {.Rpm = Math::ToInt(Engine->currentRpm),
                          .MinRpm = Math::ToInt(Engine->EngineData.fMinRpm),
                          .MaxRpm = maxRpm,
                          .RpmLimiterMax = static_cast<float>(maxRpm)};
}

// Count includes reverse, which has the first ratio: six ratios mean five forward gears.
GearData BikeController::GetGearData() {
    return mGearData = {.Rpm = Math::ToInt(Engine->currentRpm),
                        .Gear = Engine->currentGear,
                        .Count = static_cast<int>(Engine->EngineData.aGearRatios.size())};
}

// Index 0 is the front wheel. An index out of range returns false and leaves the caller's state
// untouched.
bool BikeController::GetWheelState(int index, WheelState& state) {
    if (index < 0 || index >= MaxWheelsCount)
        return false;

    const Wheel& wheel = index == 0 ? *FrontWheel : *RearWheel;
    const auto& collider = *wheel.wheelCollider;
    WheelState& record = WheelStates[static_cast<size_t>(index)];
    record.linearVelocity = collider.pointVelocity();
    record.angularVelocity = collider.angularVelocity();
    record.isGrounded = wheel.IsGrounded();
    record.transform = collider.GetTransform();
    record.currentSlip = wheel.GetSlip();
    record.radius = collider.radius();
    // The record outlives the call, so a wheel in the air still reports the combined slip, load
    // and collision of its last grounded query. Check isGrounded before using them.
    if (record.isGrounded) {
        const auto& hit = collider.wheelHit;
        record.combinedSlip = ComputeCombinedSlip(record.linearVelocity, record.currentSlip);
        // 1 means that the wheel bears an even share of the bike's weight.
        record.normalizedLoad = hit.force / (RigidBody->Mass * MathUtils::G_MASS_TO_FORCE / MaxWheelsCount);
        record.collision = {hit.collider() ? hit.collider()->Material : nullptr, hit.groundPoint, hit.normal()};
    }
    state = record;
    return true;
}

bool BikeController::GetWheelState(BikeWheelsVehicleIndex index, WheelState& state) {
    switch (index) {
    case BikeWheelsVehicleIndex::Front: return GetWheelState(0, state);
    case BikeWheelsVehicleIndex::Rear: return GetWheelState(1, state);
    }
    return false;
}

// Sideways slip counts only by the sideways share of the speed. A velocity of (3, 0, 4) with a
// slip of (0.5, 0.2) gives (0.3, 0.2), a length of about 0.36. Near standstill that share would
// divide by almost nothing, so the slip is taken whole.
float BikeController::ComputeCombinedSlip(Vec3 localVelocity, Vec2 tireSlip) {
    constexpr float MinSpeed = 0.01f;
    const float speed = Math::Length(Vec2(localVelocity.x, localVelocity.z));
    return Math::Length(speed > MinSpeed ? Vec2(tireSlip.x * localVelocity.x / speed, tireSlip.y) : tireSlip);
}

// The front wheel's share: 900 in front and 600 behind give 0.6. With hardly any load, as in the
// air, an even 0.5 stands in for a meaningless ratio.
float BikeController::getLoadRatio() const {
    constexpr float MinLoad = 1.0f;
    const float front = FrontWheel->wheelCollider->wheel.tireLoad;
    const float total = front + RearWheel->wheelCollider->wheel.tireLoad;
    return total > MinLoad ? Math::Clamp01(front / total) : 0.5f;
}

// Travel runs down from the spring's top, as in calcCMHeight, so a positive result means that the
// front spring is the more extended.
float BikeController::getSpringDiff() const {
    const auto extension = [](const Wheel& wheel) {
        return wheel.wheelCollider->springTravel() / wheel.wheelCollider->springLength();
    };
    return extension(*FrontWheel) - extension(*RearWheel);
}

// Measures from the mean of the two wheels' lowest points. Each is the hub, one spring travel
// below the wheel's transform, less the radius.
void BikeController::calcCMHeight() const {
    const auto lowestPoint = [](const Wheel& wheel) {
        const Transform& top = wheel.GetTransform();
        const Vec3 hub = top.LocalPosition() - top.LocalRotation() * Math::Up * wheel.wheelCollider->springTravel();
        return hub.y - wheel.wheelCollider->radius();
    };
    Log::Info("CM Height: {0}",
              RigidBody->CenterOfMass().y - 0.5f * (lowestPoint(*FrontWheel) + lowestPoint(*RearWheel)));
}

} // namespace Brightwhirl::Ibisco
