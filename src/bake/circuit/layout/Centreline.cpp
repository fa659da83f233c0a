#include "bake/circuit/layout/Centreline.h"

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

// How far the noise of a survey is blurred, in stations. A bump costs more than a wiggle.
constexpr float PlanSmoothing = 1.5f;
constexpr float HeightSmoothing = 8.0f;
constexpr float WidthSmoothing = 4.0f;

constexpr float TightestRadius = 7.0f; ///< Interpolation can pinch a 10 m corner to nearly this.
constexpr float SteepestSlope = 0.25f;
constexpr float NarrowestGap = 0.5f;       ///< Between the asphalt of two legs.
constexpr int SameLeg = StationsIn(40.0f); ///< Stations nearer than this along the lap are neighbours.
/// An inner edge further in than this folds over itself, or leaves its barrier no room beside a leaning bike.
constexpr float InsideShareOfRadius = 0.6f;
/// Quicker, and the narrowed edge comes to a point at the apex; at 0.2 m a station a rider passing on the inside met
/// the narrowed edge too late to leave it, and ran into the inner barrier of a 10 m corner on a road 20 m wide.
constexpr float WidthChangePerStation = 0.1f;

struct Sample {
    Vec3 Position;
    Vec2 Widths;
};

/// A closed cubic spline with continuous curvature. Its knots are spaced by the root of the distance, which keeps a
/// long straight from bulging where it meets a closely described corner.
Loop<Sample> Interpolate(const CircuitDescription& description) {
    Loop<Sample> knots;
    for (const CircuitDescription::Point& point : description.Points)
        knots.Add({point.Position, {point.WidthLeft, point.WidthRight}});
    const int count = knots.Count();
    const Loop<float> span =
        MakeLoop(count, [&](int i) { return std::sqrt(Math::Distance(knots[i].Position, knots[i + 1].Position)); });
    const Loop<Vec3> slope =
        MakeLoop(count, [&](int i) { return (knots[i + 1].Position - knots[i].Position) / span[i]; });

    // The equations are diagonally dominant: every sweep at least halves the error.
    Loop<Vec3> bend(count);
    for (int i = 0; i < 30 * count; ++i)
        bend[i] = (6.0f * (slope[i] - slope[i - 1]) - span[i - 1] * bend[i - 1] - span[i] * bend[i + 1]) /
                  (2.0f * (span[i - 1] + span[i]));

    Loop<Sample> samples;
    for (int i = 0; i < count; ++i) {
        const int steps = Math::CeilToInt(2.0f * Math::Square(span[i]));
        for (int step = 0; step < steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            const Vec3 sag =
                ((2.0f - t) * bend[i] + (1.0f + t) * bend[i + 1]) * (t * (1.0f - t) * Math::Square(span[i]) / 6.0f);
            Vec3 position = Math::Lerp(knots[i].Position, knots[i + 1].Position, t) - sag;
            samples.Add({position, Math::Lerp(knots[i].Widths, knots[i + 1].Widths, t)});
        }
    }
    return samples;
}

Loop<Sample> SpaceEvenly(const Loop<Sample>& samples) {
    const auto gapAfter = [&](int i) -> double {
        return Math::Distance(OnMap(samples[i].Position), OnMap(samples[i + 1].Position));
    };
    double length = 0.0;
    for (int i = 0; i < samples.Count(); ++i)
        length += gapAfter(i);
    const int count = Math::ToInt(std::round(length / StationSpacing));

    int segment = 0;
    double segmentStart = 0.0;
    return MakeLoop(count, [&](int i) {
        const double distance = length * i / count;
        while (segmentStart + gapAfter(segment) <= distance)
            segmentStart += gapAfter(segment++);
        const auto t = static_cast<float>((distance - segmentStart) / gapAfter(segment));
        return Sample{Math::Lerp(samples[segment].Position, samples[segment + 1].Position, t),
                      Math::Lerp(samples[segment].Widths, samples[segment + 1].Widths, t)};
    });
}

Loop<Sample> RemoveNoise(const Loop<Sample>& samples) {
    const int count = samples.Count();
    const auto plan = Smoothed(MakeLoop(count, [&](int i) { return samples[i].Position; }), PlanSmoothing);
    const auto heights = Smoothed(MakeLoop(count, [&](int i) { return samples[i].Position.y; }), HeightSmoothing);
    const auto widths = Smoothed(MakeLoop(count, [&](int i) { return samples[i].Widths; }), WidthSmoothing);
    return MakeLoop(count, [&](int i) { return Sample{{plan[i].x, heights[i], plan[i].z}, widths[i]}; });
}

void CheckShape(const Centreline& road, const CircuitDescription& description) {
    const Station& tightest =
        *std::ranges::max_element(road, {}, [](const Station& station) { return std::abs(station.Curvature); });
    if (const float radius = 1.0f / std::abs(tightest.Curvature); radius < TightestRadius)
        description.FailAt(tightest.Position,
                           fmt::format("the corner has a radius of {:.1f} m; it must be 10 m or more", radius));
    for (int i = 0; i < road.Count(); ++i)
        if (std::abs(road[i + 1].Position.y - road[i].Position.y) > SteepestSlope * StationSpacing)
            description.FailAt(road[i].Position, fmt::format("the road is steeper than {}%", 100.0f * SteepestSlope));
}

void NarrowTightCorners(Centreline& road) {
    for (const Side side : BothSides) {
        const auto room = [&](int i) {
            const float inwards = SignOf(side) * road[i].Curvature;
            return inwards > 0.0f ? InsideShareOfRadius / inwards : Math::Infinity;
        };
        const Loop<float> limit = Tapered(MakeLoop(road.Count(), room), WidthChangePerStation);
        for (int i = 0; i < road.Count(); ++i)
            road[i].Width[side] = std::min(road[i].Width[side], limit[i]);
    }
}

void CheckLegsAreApart(const Centreline& road, const CircuitDescription& description) {
    const auto widthTowards = [](const Station& from, const Station& to) {
        return from.Width[Math::Dot(to.Position - from.Position, from.Right) > 0.0f ? Side::Right : Side::Left];
    };
    for (int i = 0; i < road.Count(); ++i) {
        for (int j = i + SameLeg; j < std::min(road.Count(), i + road.Count() - SameLeg); ++j) {
            const float needed = widthTowards(road[i], road[j]) + widthTowards(road[j], road[i]) + NarrowestGap;
            if (Math::Distance(OnMap(road[i].Position), OnMap(road[j].Position)) < needed)
                description.FailAt(road[i].Position, fmt::format("the road meets itself, {} m and {} m into the lap",
                                                                 StationSpacing * static_cast<float>(i),
                                                                 StationSpacing * static_cast<float>(j)));
        }
    }
}

} // namespace

float CurvatureThrough(Vec3 before, Vec3 point, Vec3 after) {
    const Vec2 in = OnMap(point - before);
    const Vec2 out = OnMap(after - point);
    const float sides = Math::Length(in) * Math::Length(out) * Math::Length(in + out);
    // A line that doubles back on itself is the tightest corner of all.
    return Math::Dot(in, out) > 0.0f ? 2.0f * (in.y * out.x - in.x * out.y) / sides : 1.0f;
}

Centreline BuildCentreline(const CircuitDescription& description) {
    const Loop<Sample> samples = RemoveNoise(SpaceEvenly(Interpolate(description)));
    Centreline road = MakeLoop(samples.Count(), [&](int i) {
        const Vec3 before = samples[i - 1].Position;
        const Vec3 after = samples[i + 1].Position;
        return Station{.Position = samples[i].Position,
                       .Right = Math::Normalized(Math::Cross(Math::Up, after - before)),
                       .Width = {samples[i].Widths.x, samples[i].Widths.y},
                       .Curvature = CurvatureThrough(before, samples[i].Position, after)};
    });
    CheckShape(road, description);
    NarrowTightCorners(road);
    CheckLegsAreApart(road, description);
    return road;
}

} // namespace Orvo::Bake
