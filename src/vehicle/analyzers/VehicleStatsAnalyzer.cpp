/*
 * Checks on each frame whether an acceleration or a braking run may begin, and times each in a
 * coroutine that updates the public fields once a frame. The two handles keep each kind to one run
 * at a time.
 */
#include "vehicle/analyzers/VehicleStatsAnalyzer.h"

#include "platform/device/Clock.h"

namespace Orvo::Velmora {

REFLECT(VehicleStatsAnalyzer, Component) {
    FIELD(Vehicle);
    FIELD(SpeedSamplingBounds);
    FIELD(SpeedSamplingThreshold);
    FIELD(BrakeSamplingBounds);
    FIELD(BrakeSamplingThreshold);
}

void VehicleStatsAnalyzer::OnFrame() {
    const float speed = Vehicle->GetVehicleDataProvider()->GetSpeed();
    const IVehicleInputController& input = *Vehicle->GetVehicleInputController();
    const auto isWithin = [&](Vec2 bounds) { return speed >= bounds.x && speed <= bounds.y; };

    // Once a run has ended, the next can begin on a later frame if the speed is within the bounds
    // and the pedal is held; it sets the time back to 0.
    if (!m_speedSampling.IsRunning() && isWithin(SpeedSamplingBounds) && input.GetThrottle() > 0.0f)
        m_speedSampling = StartStep(SampleSpeed());
    if (!m_brakeSampling.IsRunning() && isWithin(BrakeSamplingBounds) && input.GetBrake() > 0.0f)
        m_brakeSampling = StartStep(SampleBraking());
}

Step<> VehicleStatsAnalyzer::SampleSpeed() {
    const DateTime start = Clock::UtcNow();
    SpeedTime = 0.0;
    bool braked = false;
    do {
        co_await NextFrame();
        braked = Vehicle->GetVehicleInputController()->GetBrake() > 0.0f;
        Speed = Vehicle->GetVehicleDataProvider()->GetSpeed();
        // Rewritten on every frame, so it shows the running time until the loop ends. A run begun
        // at 10.0 s that reaches the threshold at 14.5 s leaves 4.5.
        SpeedTime = braked ? 0.0 : (Clock::UtcNow() - start).TotalSeconds();
    } while (!braked && Speed < SpeedSamplingThreshold);
}

Step<> VehicleStatsAnalyzer::SampleBraking() {
    const DateTime start = Clock::UtcNow();
    BrakeTime = 0.0;
    bool throttled = false;
    do {
        co_await NextFrame();
        throttled = Vehicle->GetVehicleInputController()->GetThrottle() > 0.0f;
        // Set before the loop condition reads the speed, so the final time includes the frame that
        // met the threshold.
        BrakeTime = throttled ? 0.0 : (Clock::UtcNow() - start).TotalSeconds();
    } while (!throttled && Vehicle->GetVehicleDataProvider()->GetLongitudinalSpeed() > BrakeSamplingThreshold);
}

} // namespace Orvo::Velmora
