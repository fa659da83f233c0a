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

/// The value of a table of (x, y) by rising x at x, flat beyond its ends.
float Interpolated(const std::vector<Vec2>& table, float x) {
    Vec2 below = table.at(0);
    for (const Vec2& above : table) {
        if (x < above.x)
            return Math::Lerp(below.y, above.y, Math::InverseLerp(below.x, above.x, x));
        below = above;
    }
    return below.y;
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
    FIELD(SuggestedCrestLift);
    FIELD(SuggestedDipLoad);
    FIELD(SuggestedGripBySpeed);
    FIELD(CurvatureFloor);
    FIELD(LapTimes);
    FIELD(TrophyLapTimes);
    FIELD(Trophies);
    FIELD(CheckpointTimes);
    FIELD(ShortestLap);
}

float Pace::AccelerationAt(float speed) const {
    return Interpolated(Acceleration, speed * MS_TO_KMH);
}

float Pace::SuggestedGripAt(float speed) const {
    return SuggestedGrip *
           (SuggestedGripBySpeed.empty() ? 1.0f : Interpolated(SuggestedGripBySpeed, speed * MS_TO_KMH));
}

Loop<float> SpeedLimits(const Loop<Vec3>& line, float topSpeed, float grip, float braking) {
    return SpeedLimits(line, topSpeed, [grip](float) { return grip; }, braking);
}

// A corner's speed is where the grip at that speed just holds the bike on it. Less grip the faster it goes makes the
// shortfall grow with the speed, so halving the range finds the one crossing.
Loop<float> SpeedLimits(const Loop<Vec3>& line, float topSpeed, const std::function<float(float)>& grip, float braking,
                        Bumps bumps) {
    constexpr int Halvings = 24;
    Loop<float> speeds = MakeLoop(line.Count(), [&](int i) {
        const float bend = std::abs(CurvatureThrough(line[i - 1], line[i], line[i + 1]));
        const float rise = CrestAt(line, i);
        const float crest = std::max(0.0f, rise);
        const float dip = std::max(0.0f, -rise);
        const auto holds = [&](float speed) {
            const float g = grip(speed);
            const float squared = Math::Square(speed);
            return squared * (bend + g * crest) <= g * Gravity && squared * crest <= bumps.Lift * Gravity &&
                   squared * dip <= bumps.Load * Gravity;
        };
        if (holds(topSpeed))
            return topSpeed;
        float low = 0.0f, high = topSpeed;
        for (int halving = 0; halving < Halvings; ++halving) {
            const float middle = 0.5f * (low + high);
            (holds(middle) ? low : high) = middle;
        }
        return low;
    });
    // Braking is accelerating with time reversed. Two laps settle it across the finish line.
    for (int i = 2 * line.Count(); i > 0; --i)
        speeds[i - 1] = std::min(speeds[i - 1], SpeedAfter(speeds[i], braking, line[i], line[i - 1]));
    return speeds;
}

Loop<float> SuggestedSpeeds(const Loop<Vec3>& line, const Pace& pace) {
    return SpeedLimits(line, pace.TopSpeedKmh / MS_TO_KMH, [&](float speed) { return pace.SuggestedGripAt(speed); },
                       pace.SuggestedBraking, {pace.SuggestedCrestLift, pace.SuggestedDipLoad});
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
