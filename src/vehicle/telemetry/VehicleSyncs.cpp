/*
 * Turns a vehicle's telemetry into running figures. The base class finds the provider on wake and
 * passes the data object to UpdateData on each frame. The speed and input syncs add to a running
 * sum there and hand it to CloseSecond, which makes one sample of each second. The impact sync is
 * fed by an event, and uses its frame update to run its clock and end collisions.
 */
#include "vehicle/telemetry/VehicleSyncs.h"

#include "core/math/MathUtils.h"

#include <numeric>

namespace Orvo::Velmora {

REFLECT(VehicleImpactSync, VehicleDataSync<ImpactData>) {}

REFLECT(VehicleAverageSpeedSync, VehicleDataSync<AverageSpeedData>) {
    FIELD(maxDataLength);
}

REFLECT(VehicleInputCountSync, VehicleDataSync<InputCountData>) {
    FIELD(maxDataLength);
    FIELD(isCountingSteer);
    FIELD(isCountingThrottle);
    FIELD(isCountingBrake);
    FIELD(deadzone);
}

REFLECT(VehicleUpendedSync, VehicleDataSync<Wrapped<float>>) {
    FIELD(angleRangeDegrees);
}

namespace {

/// Once a second is full, moves its sum to the end of the samples. The time beyond it counts for the next.
template<class T>
void CloseSecond(float& elapsed, T& sum, std::vector<T>& samples, int maxSamples) {
    if (elapsed < 1.0f)
        return;
    elapsed -= 1.0f;
    // The list holds one sample over the limit until the oldest is dropped, hence the extra place.
    // A limit of 0 or less leaves it empty.
    samples.reserve(std::max(maxSamples, 0) + 1);
    samples.push_back(std::exchange(sum, T()));
    if (std::ssize(samples) > maxSamples)
        samples.erase(samples.begin());
}

} // namespace

void VehicleImpactSync::InitializeData(DataClass& /*data*/) {
    VehicleDataProvider->ImpactEvent().Register(this, &VehicleImpactSync::OnImpact);
}

void VehicleImpactSync::TerminateData(DataClass& /*data*/) {
    if (VehicleDataProvider)
        VehicleDataProvider->ImpactEvent().UnRegister(this, &VehicleImpactSync::OnImpact);
}

void VehicleImpactSync::OnImpact(Velmora::VehicleDataProvider& eventSource, Vec3 position, Vec3 velocity,
                                 const VehicleCollisionState& collisionState) {
    DataClass* data = Data();
    if (!data || VehicleDataProvider != &eventSource)
        return;
    // This compares with the last report, so it must come before the stamp and state are
    // overwritten. Reports at 1.00, 1.02 and 1.04 on one surface add up to 0.04; a report on
    // another surface adds nothing.
    if (data->IsColliding && collisionState.surfaceMaterial == data->CollisionState.surfaceMaterial)
        data->CollisionDuration += data->ElapsedSinceCollision();
    data->ImpactPosition = position;
    data->ImpactVelocity = velocity;
    data->CollisionState = collisionState;
    data->IsColliding = true;
    data->CollisionTimeStamp = data->CurrentTimeStamp;
}

void VehicleImpactSync::UpdateData(DataClass& data, float elapsedTime) {
    data.CurrentTimeStamp += elapsedTime;
    if (data.IsColliding && data.ElapsedSinceCollision() >= DataClass::MaxCollisionElapsed) {
        data.IsColliding = false;
        data.CollisionDuration = 0.0f;
    }
}

float AverageSpeedData::AverageSpeedKmH() const {
    if (speeds.empty())
        return std::numeric_limits<float>::quiet_NaN();
    // A sample is the metres of about one second, so the mean is in m/s: 10 and 20 give 15, or 54
    // km/h.
    return std::accumulate(speeds.begin(), speeds.end(), 0.0f) / speeds.size() * MathUtils::MS_TO_KMH;
}

void VehicleAverageSpeedSync::UpdateData(DataClass& data, float elapsedTime) {
    data.TempElapsedThisSecond += elapsedTime;
    // Weighting by the frame's time makes the sum a distance: 20 m/s for 0.5 s adds 10 m.
    data.TempSpeedThisSecond += VehicleDataProvider->GetSpeed() * elapsedTime;
    CloseSecond(data.TempElapsedThisSecond, data.TempSpeedThisSecond, data.speeds, maxDataLength);
}

float InputCountData::TotalInputCount() const {
    return std::accumulate(inputCounts.begin(), inputCounts.end(), 0.0f);
}

void VehicleInputCountSync::OnWake() {
    VehicleDataSync::OnWake();
    VehicleInputController = Vehicle ? Vehicle->GetVehicleInputController() : nullptr;
    // UpdateData dereferences the controller without a check, so the sync is switched off when
    // there is none.
    if (!VehicleInputController) {
        Log::Error("No VehicleInputController set on {0}", ObjectName());
        SetEnabled(false);
    }
}

void VehicleInputCountSync::UpdateData(DataClass& data, float elapsedTime) {
    const IVehicleInputController& input = *VehicleInputController;
    // The absolute value counts both steering directions, and a value equal to the deadzone counts
    // too. Steering and throttle held for 60 frames give 120.
    const auto count = [&](bool counting, float value) { return counting && std::abs(value) >= deadzone ? 1 : 0; };

    data.TempElapsedThisSecond += elapsedTime;
    data.TempInputCountThisSecond += count(isCountingSteer, input.GetSteer()) +
                                     count(isCountingThrottle, input.GetThrottle()) +
                                     count(isCountingBrake, input.GetBrake());
    CloseSecond(data.TempElapsedThisSecond, data.TempInputCountThisSecond, data.inputCounts, maxDataLength);
}

void VehicleUpendedSync::UpdateData(Wrapped<float>& data, float elapsedTime) {
    const Vec3 angles = Math::EulerAngles(VehicleDataProvider->GetTransform().Rotation());
    const float roll = MathUtils::Wrap(angles.z, 0.0f, 360.0f);
    // With a range of 30 this holds from 150 up to, but not including, 210. A range of 0 never
    // matches. One frame outside it sets the time back to zero.
    const bool upended = roll >= 180.0f - angleRangeDegrees && roll < 180.0f + angleRangeDegrees;
    data.Value = upended ? data.Value + elapsedTime : 0.0f;
}

} // namespace Orvo::Velmora
