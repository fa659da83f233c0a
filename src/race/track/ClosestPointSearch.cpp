#include "race/track/ClosestPointSearch.h"

#include "core/math/MathUtils.h"
#include "race/track/Spline.h"

#include <array>
#include <limits>

namespace Orvo::Velmora {
namespace {

using MathUtils::SquareDistance2D;

/// Rounding in the distances is some millionths of them: this leaves a thousand times that.
constexpr float RelativeSlack = 1e-3f;
constexpr float Slack = 0.01f; ///< Metres.
constexpr int MostRuns =
    (ClosestPointSearch::Samples + ClosestPointSearch::RunLength - 1) / ClosestPointSearch::RunLength;

/// Where the samples lie on a line of this many points. A line shorter than the number of samples is looked at point
/// by point.
struct Sampling {
    explicit Sampling(int count)
        : Count(std::min(count, ClosestPointSearch::Samples)),
          Stride(std::max(1.0f, static_cast<float>(count) / ClosestPointSearch::Samples)) {}

    int IndexOf(int sample) const { return static_cast<int>(Stride * static_cast<float>(sample)); }
    /// For a sample at most one lap off.
    int Wrap(int sample) const { return sample < 0 ? sample + Count : sample >= Count ? sample - Count : sample; }

    int Count;
    float Stride;
};

/// The points that a scan round a sample may return: from one stride behind it to just short of one stride ahead.
struct ScanRange {
    ScanRange(int middle, float stride)
        : Low(Math::FloorToInt(static_cast<float>(middle) - stride)),
          High(Math::FloorToInt(static_cast<float>(middle) + stride)) {}

    int Low;
    int High;
};

/// The nearer half of the range: behind the sample when the range's first point is nearer than its end. Keeps the
/// first of the nearest points, and null when every distance is NaN.
const SplinePoint* ScanAround(const Spline& line, int middle, float stride, Vec3 point) {
    const ScanRange range(middle, stride);
    const bool isBehind = SquareDistance2D(line.PointAt(range.Low).mPosition, point) <
                          SquareDistance2D(line.PointAt(range.High).mPosition, point);
    const SplinePoint* nearest = nullptr;
    float nearestDistance = Math::MaxFloat;
    // In the loop's order, over at most two stretches that do not pass either end of the list.
    const int end = isBehind ? middle : range.High;
    for (int i = isBehind ? range.Low : middle; i < end;) {
        const SplinePoint* first = &line.PointAt(i);
        const int stretch = std::min(end - i, static_cast<int>(line.mPoints.data() + line.PointsCount() - first));
        for (const SplinePoint* candidate = first; candidate != first + stretch; ++candidate)
            if (const float distance = SquareDistance2D(candidate->mPosition, point); distance < nearestDistance) {
                nearestDistance = distance;
                nearest = candidate;
            }
        i += stretch;
    }
    return nearest;
}

/// The nearest point found, and among equally near ones the one found round the first sample, as in a search that
/// takes the samples in order.
struct Best {
    void Consider(int sample, const SplinePoint& candidate, Vec3 target) {
        const float distance = SquareDistance2D(candidate.mPosition, target);
        if (distance < SquareDistance || (Point && distance == SquareDistance && sample < Sample)) {
            Point = &candidate;
            SquareDistance = distance;
            Reach = std::sqrt(distance) * (1.0f + RelativeSlack);
            Sample = sample;
        }
    }
    /// Whether nothing that lies this far or further can be the best.
    bool Excludes(float distance) const { return distance > Reach; }

    const SplinePoint* Point = nullptr;
    float SquareDistance = Math::MaxFloat;
    float Reach = std::sqrt(Math::MaxFloat) * (1.0f + RelativeSlack); ///< Asked of every run: worked out once.
    int Sample = std::numeric_limits<int>::max();
};

float DistanceTo(Vec3 point, float x, float z) {
    return std::sqrt(Math::Square(point.x - x) + Math::Square(point.z - z));
}

} // namespace

void ClosestPointSearch::Measure(const Spline& line) {
    const Sampling sampling(line.PointsCount());
    m_sampleRadii.assign(static_cast<size_t>(sampling.Count), 0.0f);
    m_runs.assign(static_cast<size_t>((sampling.Count + RunLength - 1) / RunLength), {});
    const auto widened = [](float radius) { return radius * (1.0f + RelativeSlack) + Slack; };
    const auto forEachScanned = [&](int sample, auto visit) {
        const ScanRange range(line.PointAt(sampling.IndexOf(sample)).mIdx, sampling.Stride);
        for (int i = range.Low; i < range.High; ++i)
            visit(line.PointAt(i).mPosition);
    };

    for (size_t run = 0; run < m_runs.size(); ++run) {
        const int first = static_cast<int>(run) * RunLength;
        const int end = std::min(first + RunLength, sampling.Count);
        Vec2 low(Math::MaxFloat), high(-Math::MaxFloat);
        for (int sample = first; sample < end; ++sample) {
            const Vec3 centre = line.PointAt(sampling.IndexOf(sample)).mPosition;
            float radius = 0.0f;
            forEachScanned(sample, [&](Vec3 position) {
                radius = std::max(radius, DistanceTo(position, centre.x, centre.z));
                low = glm::min(low, Vec2(position.x, position.z));
                high = glm::max(high, Vec2(position.x, position.z));
            });
            m_sampleRadii[static_cast<size_t>(sample)] = widened(radius);
        }
        Circle& circle = m_runs[run];
        circle.X = (low.x + high.x) / 2.0f;
        circle.Z = (low.y + high.y) / 2.0f;
        for (int sample = first; sample < end; ++sample)
            forEachScanned(sample, [&](Vec3 position) {
                circle.Radius = std::max(circle.Radius, DistanceTo(position, circle.X, circle.Z));
            });
        circle.Radius = widened(circle.Radius);
    }
    m_sampleIndices.resize(static_cast<size_t>(sampling.Count));
    for (int sample = 0; sample < sampling.Count; ++sample)
        m_sampleIndices[static_cast<size_t>(sample)] = sampling.IndexOf(sample);
    m_runX.clear();
    m_runZ.clear();
    m_runRadii.clear();
    for (const Circle& circle : m_runs) {
        m_runX.push_back(circle.X);
        m_runZ.push_back(circle.Z);
        m_runRadii.push_back(circle.Radius);
    }
    m_measuredPoints = line.mPoints.data();
    m_measuredCount = line.PointsCount();
}

void ClosestPointSearch::Forget() {
    m_measuredPoints = nullptr;
    m_measuredCount = -1;
}

bool ClosestPointSearch::Fits(const Spline& line) const {
    return m_measuredPoints == line.mPoints.data() && m_measuredCount == line.PointsCount();
}

// Where two legs run closer together than the samples lie apart, the best sample may be on the wrong one: so every
// sample nearer than both its neighbours has its stretch scanned, unless the bounds rule it out.
const SplinePoint* ClosestPointSearch::Find(const Spline& line, Vec3 point) const {
    const Sampling sampling(line.PointsCount());
    const bool bounded = Fits(line);
    const int* indices = bounded ? m_sampleIndices.data() : nullptr;
    const auto indexOf = [&](int sample) { return indices ? indices[sample] : sampling.IndexOf(sample); };
    std::array<float, Samples> distances;
    distances.fill(-1.0f); // not measured yet
    const auto distanceOf = [&](int sample) {
        float& distance = distances[static_cast<size_t>(sample)];
        if (distance < 0.0f)
            distance = SquareDistance2D(line.PointAt(indexOf(sample)).mPosition, point);
        return distance;
    };

    Best best;
    const auto visit = [&](int sample) {
        const float distance = distanceOf(sample);
        if (distanceOf(sampling.Wrap(sample - 1)) < distance || distanceOf(sampling.Wrap(sample + 1)) < distance)
            return;
        if (bounded && best.Excludes(std::sqrt(distance) - m_sampleRadii[static_cast<size_t>(sample)]))
            return;
        const int middle = line.PointAt(indexOf(sample)).mIdx;
        if (const SplinePoint* found = ScanAround(line, middle, sampling.Stride, point))
            best.Consider(sample, *found, point);
    };
    if (!bounded) {
        for (int sample = 0; sample < sampling.Count; ++sample)
            visit(sample);
        return best.Point;
    }

    // The run that may lie nearest goes first, so that what it finds rules out most of the others.
    const int runs = static_cast<int>(m_runs.size());
    std::array<float, MostRuns> nearest;
    const float* x = m_runX.data();
    const float* z = m_runZ.data();
    const float* radii = m_runRadii.data();
    float* near = nearest.data();
    for (int run = 0; run < runs; ++run)
        near[run] = std::sqrt(Math::Square(point.x - x[run]) + Math::Square(point.z - z[run])) - radii[run];
    int first = 0;
    for (int run = 1; run < runs; ++run)
        if (near[run] < near[first])
            first = run;
    const auto visitRun = [&](int run) {
        for (int sample = run * RunLength; sample < std::min((run + 1) * RunLength, sampling.Count); ++sample)
            visit(sample);
    };
    if (runs > 0)
        visitRun(first);
    for (int run = 0; run < runs; ++run)
        if (run != first && !best.Excludes(nearest[static_cast<size_t>(run)]))
            visitRun(run);
    return best.Point;
}

} // namespace Orvo::Velmora
