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

void SetHints(Spline& spline, const Loop<Vec3>& line, const Pace& pace) {
    const Loop<float> ideal = IdealSpeeds(line, pace);
    const Loop<float> suggested =
        SpeedLimits(line, pace.TopSpeedKmh / MS_TO_KMH, pace.SuggestedGrip, pace.SuggestedBraking);
    for (SplinePoint& point : spline.mPoints) {
        point.mPointInfo.curvature = std::max(point.mPointInfo.curvature, pace.CurvatureFloor);
        point.mPointInfo.suggestedSpeed = suggested[point.mIdx] * MS_TO_KMH;
        point.mPointInfo.maxSpeed = ideal[point.mIdx];
    }
    // One point below the floor, where it does no harm, keeps the floor from being the line's least curvature.
    const auto fastest = std::ranges::max_element(ideal) - ideal.begin();
    spline.mPoints[static_cast<size_t>(fastest)].mPointInfo.curvature = 0.0f;
    spline.mRecordedLapTime = RidingTime(line, ideal, 0, line.Count());
}

std::string EncodeLine(const Circuit& circuit, const Loop<float>& offsets) {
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
    SetHints(spline, line, circuit.Pace);
    return EncodeSpline(spline);
}

} // namespace

void WriteSplines(Job& job, const Circuit& circuit) {
    const std::string racingLine = EncodeLine(circuit, circuit.LineOffsets);
    job.Write(circuit.File("main.spline"), racingLine);
    job.Write(circuit.File("ai.spline"), racingLine);
    job.Write(circuit.File("median.spline"), EncodeLine(circuit, Loop<float>(circuit.Count())));
}

} // namespace Orvo::Bake
