// The global closest-point search of a Spline. It samples the line at a fixed number of points, and scans each leg
// that passes by: a sample nearer than both its neighbours, and the stretch on its nearer side.
//
// A line measured with Measure carries bounds on what each sample's scan can find: a circle round each sample and
// round each run of samples that holds every point the scan may return. The search then looks first at the run that
// may lie nearest, and passes over every run and every sample that cannot hold a point as near as the best found so
// far, which gives the very point that the full search gives, ties included, for about a third of its work. A line
// not measured as it stands (points added, removed or moved since) is searched in full.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"

#include <vector>

namespace Orvo::Velmora {

class Spline;
struct SplinePoint;

class ClosestPointSearch {
public:
    static constexpr int Samples = 125;
    static constexpr int RunLength = 5; ///< Samples to a run.

    /// Bounds the line's scans as its points stand now. A point moved by hand later needs another measure, as it
    /// needs BuildInfos.
    void Measure(const Spline& line);
    /// Until the next measure, the line is searched in full.
    void Forget();
    /// Null where every distance is NaN, as for a NaN position.
    const SplinePoint* Find(const Spline& line, Vec3 point) const;

private:
    /// Its radius is widened a little, so that rounding cannot hide a point within it.
    struct Circle {
        float X = 0.0f;
        float Z = 0.0f;
        float Radius = 0.0f;
    };

    bool Fits(const Spline& line) const;

    const SplinePoint* m_measuredPoints = nullptr;
    int m_measuredCount = 0;
    std::vector<int> m_sampleIndices; ///< Each sample's point.
    std::vector<float> m_sampleRadii; ///< Round each sample's own point.
    std::vector<Circle> m_runs;
    // The runs' circles again, a field to a list, so that their distances are taken several at a time.
    std::vector<float> m_runX;
    std::vector<float> m_runZ;
    std::vector<float> m_runRadii;
};

} // namespace Orvo::Velmora
