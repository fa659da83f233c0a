#include "bake/circuit/layout/Pace.h"

#include "core/math/MathUtils.h"
#include "platform/reflect/Reflect.h"

namespace Orvo::Bake {
namespace {

using Utils::MathUtils::MS_TO_KMH;

constexpr int CrestReach = StationsIn(16.0f);

/// 1/m, positive over a crest, where the tyres carry less weight.
float CrestAt(const Loop<Vec3>& line, int i) {
    const auto slopeAfter = [&](int from) {
        return (line[from + CrestReach].y - line[from].y) / Math::Distance(line[from], line[from + CrestReach]);
    };
    return (slopeAfter(i - CrestReach) - slopeAfter(i)) / (StationSpacing * CrestReach);
}

float SpeedAfter(float speed, float acceleration, Vec3 from, Vec3 to) {
    const float gain = acceleration * Math::Distance(from, to) + Gravity * (from.y - to.y);
    return std::sqrt(speed * speed + 2.0f * gain);
}

} // namespace

REFLECT(Pace) {
    FIELD(TopSpeedKmh);
    FIELD(Acceleration);
    FIELD(Grip);
    FIELD(Braking);
    FIELD(EdgeMargin);
    FIELD(SuggestedGrip);
    FIELD(SuggestedBraking);
    FIELD(CurvatureFloor);
    FIELD(LapTimes);
    FIELD(Trophies);
    FIELD(CheckpointTimes);
    FIELD(ShortestLap);
}

float Pace::AccelerationAt(float speed) const {
    const float kmh = speed * MS_TO_KMH;
    Vec2 below = Acceleration.at(0);
    for (const Vec2& above : Acceleration) {
        if (kmh < above.x)
            return Math::Lerp(below.y, above.y, Math::InverseLerp(below.x, above.x, kmh));
        below = above;
    }
    return below.y;
}

Loop<float> SpeedLimits(const Loop<Vec3>& line, float topSpeed, float grip, float braking) {
    Loop<float> speeds = MakeLoop(line.Count(), [&](int i) {
        const float bend = std::abs(CurvatureThrough(line[i - 1], line[i], line[i + 1]));
        return std::min(topSpeed, std::sqrt(grip * Gravity / (bend + grip * std::max(0.0f, CrestAt(line, i)))));
    });
    // Braking is accelerating with time reversed. Two laps settle it across the finish line.
    for (int i = 2 * line.Count(); i > 0; --i)
        speeds[i - 1] = std::min(speeds[i - 1], SpeedAfter(speeds[i], braking, line[i], line[i - 1]));
    return speeds;
}

Loop<float> IdealSpeeds(const Loop<Vec3>& line, const Pace& pace) {
    Loop<float> speeds = SpeedLimits(line, pace.TopSpeedKmh / MS_TO_KMH, pace.Grip, pace.Braking);
    for (int i = 0; i < 2 * line.Count(); ++i)
        speeds[i + 1] =
            std::min(speeds[i + 1], SpeedAfter(speeds[i], pace.AccelerationAt(speeds[i]), line[i], line[i + 1]));
    return speeds;
}

float RidingTime(const Loop<Vec3>& line, const Loop<float>& speeds, int from, int to) {
    float seconds = 0.0f;
    for (int i = from; i < to; ++i)
        seconds += 2.0f * Math::Distance(line[i], line[i + 1]) / (speeds[i] + speeds[i + 1]);
    return seconds;
}

} // namespace Orvo::Bake
