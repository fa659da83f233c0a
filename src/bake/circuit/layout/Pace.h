// How fast a line can be ridden, from what the bike was measured to do (data/circuit/pace.yaml).
#pragma once

#include "bake/circuit/layout/Centreline.h"

#include <functional>
#include <map>

namespace Orvo::Bake {

inline constexpr float Gravity = 9.81f;

/// How far the road's rise and fall may move the bike's weight, in g, at the speeds that the limits allow: a crest
/// lifts it, a dip presses it down. A point mass leaves the ground over a crest at 1 g and takes any dip.
struct Bumps {
    float Lift = 1.0f;
    float Load = Math::Infinity;
};

struct Pace {
    /// m/s², at a speed in m/s.
    float AccelerationAt(float speed) const;
    /// In g, at a speed in m/s.
    float SuggestedGripAt(float speed) const;

    float TopSpeedKmh = 0.0f;
    std::vector<Vec2> Acceleration; ///< (km/h, m/s²), by rising speed.
    float Grip = 1.0f;              ///< Sideways, in g, on the ideal lap.
    float Braking = 8.0f;           ///< m/s²

    float EdgeMargin = 2.0f;    ///< Metres that the racing line keeps from the edges.
    float SuggestedGrip = 0.9f; ///< Grip and braking behind the speeds that the splines suggest to the AI.
    float SuggestedBraking = 8.0f;
    /// In g. The bike goes light over a crest well before it flies, and a hard dip at speed throws its rider.
    float SuggestedCrestLift = 1.0f;
    float SuggestedDipLoad = Math::Infinity;
    /// (km/h, share of the suggested grip), by rising speed; none keeps it whole. The bike leans in more slowly, and
    /// holds less, the faster it goes.
    std::vector<Vec2> SuggestedGripBySpeed;
    float CurvatureFloor = 0.0f; ///< 1/m. The AI takes a line's least curvature for a licence to go flat out.

    /// Multiples of the ideal lap, by difficulty: the simulated lap at skill 1, which less skill lengthens.
    std::map<std::string, float> LapTimes;
    std::map<std::string, float> TrophyLapTimes; ///< Multiples of the ideal lap, by difficulty: the time attack's.
    std::map<std::string, float> Trophies;       ///< Multiples of a difficulty's trophy lap, by tier.
    float CheckpointTimes = 1.25f;               ///< The modes' targets, as a multiple of the ideal time.
    float ShortestLap = 0.8f;                    ///< As a multiple of the ideal lap; a quicker one is not believed.
};

/// The highest speed at each point, in m/s, from which every corner ahead can still be made.
Loop<float> SpeedLimits(const Loop<Vec3>& line, float topSpeed, float grip, float braking);
/// The same with a grip in g that may fall with the speed in m/s, and limits to what crests and dips do to the bike.
Loop<float> SpeedLimits(const Loop<Vec3>& line, float topSpeed, const std::function<float(float)>& grip, float braking,
                        Bumps bumps = {});
/// The speeds that the AI is told of, which keep a margin for the riders and the bike.
Loop<float> SuggestedSpeeds(const Loop<Vec3>& line, const Pace& pace);
/// The speeds of a flying lap at the limits.
Loop<float> IdealSpeeds(const Loop<Vec3>& line, const Pace& pace);
/// The seconds from one station to a later one.
float RidingTime(const Loop<Vec3>& line, const Loop<float>& speeds, int from, int to);

} // namespace Orvo::Bake
