/*
 * Marks runs of stations whose smoothed curvature stays tighter than a limit towards one side, and
 * keeps those that turn far enough in total.
 */
#include "bake/circuit/layout/Corners.h"

namespace Orvo::Bake {
namespace {

constexpr float WidestRadius = 330.0f;
constexpr float FewestDegrees = 17.0f;
constexpr float CurvatureSmoothing = 3.0f;

} // namespace

std::vector<Corner> FindCorners(const Centreline& road) {
    const Loop<float> curvature =
        Smoothed(MakeLoop(road.Count(), [&](int i) { return road[i].Curvature; }), CurvatureSmoothing);
    const auto turns = [&](int i, Side side) { return SignOf(side) * curvature[i] > 1.0f / WidestRadius; };

    std::vector<Corner> corners;
    for (int i = 0; i < road.Count(); ++i) {
        for (const Side side : BothSides) {
            // A corner across the finish line is thus found once, at its entry.
            if (!turns(i, side) || turns(i - 1, side))
                continue;
            Corner corner{i, i, side};
            for (; turns(corner.Exit, side); ++corner.Exit)
                corner.Degrees += std::abs(curvature[corner.Exit]) * StationSpacing * Math::RadToDeg;
            // At a radius of 100 m, 30 m of road turns 17.2 degrees and just counts.
            if (corner.Degrees >= FewestDegrees)
                corners.push_back(corner);
        }
    }
    return corners;
}

} // namespace Orvo::Bake
