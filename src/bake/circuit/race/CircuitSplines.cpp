#include "bake/circuit/race/CircuitSplines.h"

#include "core/math/MathUtils.h"
#include "race/track/SplineFile.h"

namespace Orvo::Bake {
namespace {

using namespace Velmora;
using MathUtils::MS_TO_KMH;

/// The road's edges are known exactly, so the borders need no probing.
void SetBorders(Spline& spline, const Circuit& circuit, const Loop<float>& offsets) {
    for (SplinePoint& point : spline.mPoints) {
        const Station& station = circuit.Road[point.mIdx];
        point.mLeftBorderDistance = station.Width.Left + offsets[point.mIdx];
        point.mRightBorderDistance = station.Width.Right - offsets[point.mIdx];
        Vec3 turn, position, forward;
        spline.FindLocalNextForward(point.mIdx, turn, position, forward);
        point.mInternalBorder = Spline::TurnIndicatorScale * turn.x;
    }
}

/// What each point of a line says about the corners.
enum class Bends {
    AsDrawn,  ///< The line's own curvature.
    AsRidden, ///< The curvature that the point's suggested speed allows at the suggested grip.
};

void SetHints(Spline& spline, const Loop<Vec3>& line, const Pace& pace, Bends bends) {
    const Loop<float> ideal = IdealSpeeds(line, pace);
    const Loop<float> suggested = SuggestedSpeeds(line, pace);
    for (SplinePoint& point : spline.mPoints) {
        const float speed = suggested[point.mIdx];
        float& curvature = point.mPointInfo.curvature;
        curvature = bends == Bends::AsRidden ? pace.SuggestedGrip * Gravity / Math::Square(speed)
                                             : std::max(curvature, pace.CurvatureFloor);
        point.mPointInfo.suggestedSpeed = speed * MS_TO_KMH;
        point.mPointInfo.maxSpeed = ideal[point.mIdx];
    }
    // One point below the floor, where it does no harm, keeps the floor from being the line's least curvature.
    if (bends == Bends::AsDrawn) {
        const auto fastest = std::ranges::max_element(ideal) - ideal.begin();
        spline.mPoints[static_cast<size_t>(fastest)].mPointInfo.curvature = 0.0f;
    }
    spline.mRecordedLapTime = RidingTime(line, ideal, 0, line.Count());
}

std::string EncodeLine(const Circuit& circuit, const Loop<float>& offsets, Bends bends = Bends::AsDrawn) {
    const Loop<Vec3> line = MakeLoop(circuit.Count(), [&](int i) { return circuit.Road[i].At(offsets[i]); });
    Spline spline;
    spline.mLoop = true;
    spline.mMaxSpeed = circuit.Pace.TopSpeedKmh;
    spline.mCurvatureToSpeedFactor =
        Math::Square(spline.mMaxSpeed / MS_TO_KMH) / (circuit.Pace.SuggestedGrip * Gravity);
    for (const Vec3& position : line)
        spline.AddPoint(position);
    spline.CalcAIInfos();
    SetBorders(spline, circuit, offsets);
    SetHints(spline, line, circuit.Pace, bends);
    return EncodeSpline(spline);
}

} // namespace

void WriteSplines(Job& job, const Circuit& circuit) {
    job.Write(circuit.File("main.spline"), EncodeLine(circuit, circuit.LineOffsets));
    // The riders judge a corner by its curvature, and so see it coming as soon as they must brake for it.
    job.Write(circuit.File("ai.spline"), EncodeLine(circuit, circuit.LineOffsets, Bends::AsRidden));
    job.Write(circuit.File("median.spline"), EncodeLine(circuit, Loop<float>(circuit.Count())));
}

} // namespace Orvo::Bake
