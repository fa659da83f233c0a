// A stopwatch for tuning: it times acceleration and braking by the wall clock, and needs no host. Speeds are in m/s.
// A run that is broken off, by the brake or by the throttle, leaves a time of 0.
#pragma once

#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

class VehicleStatsAnalyzer final : public Component {
public:
    void OnFrame() override;

    Ref<Velmora::Vehicle> Vehicle;

    Vec2 SpeedSamplingBounds; ///< Where a run may start.
    float SpeedSamplingThreshold = 0.0f;
    float Speed = 0.0f; ///< The last one sampled.
    double SpeedTime = 0.0;

    Vec2 BrakeSamplingBounds;
    float BrakeSamplingThreshold = 0.0f;
    double BrakeTime = 0.0;

private:
    Step<> SampleSpeed();
    Step<> SampleBraking();

    StepHandle m_speedSampling;
    StepHandle m_brakeSampling;
};

} // namespace Orvo::Velmora
