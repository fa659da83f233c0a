/*
 * Turns the rider's place on the spline and its speed into points and reference values further
 * along. A collection copies the current point, places the follower and intermediate points,
 * gathers the curvature up to the follower point, scans the sample window, and last shifts the
 * results by the rider's psyche. Each stage reads members that earlier ones wrote, so their order
 * is fixed. The spline is taken when the sensor is enabled and dropped when it is disabled, so
 * collecting needs an enabled sensor.
 */
#include "ai/sensors/AISplineInfoCollectorSensor.h"

#include "ai/mind/AIMind.h"
#include "platform/graphics/DebugDraw.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {
namespace {

constexpr float WindowPerSampleDistance = 4.0f;

/// Unlike a clamped lerp, this answers `from` for reversed ends.
float Between(float from, float to, float t) {
    // From 10 to 4 at 0.5 the lerp gives 7, which lies below the lower bound of 10, so the answer
    // is 10.
    return Math::Clamp(Math::LerpUnclamped(from, to, t), from, to);
}

} // namespace

REFLECT(AISplineInfoCollectorSensor, AISensor) {
    FIELD(splineSamplesMinDistance);
    FIELD(splineSamplesMaxDistance);
    FIELD(splineFollowerMinDistance);
    FIELD(splineFollowerMidDistance);
    FIELD(splineFollowerMaxDistance);
    FIELD(splineDeltaHeightToDistanceMul);
    FIELD(intermediatePointsCount);
}

void AISplineInfoCollectorSensor::OnInit() {
    // The number of points is settled here; later code only clears or rewrites them in place. A
    // negative count gives none.
    mIntermediatePoints.assign(static_cast<size_t>(std::max(intermediatePointsCount, 0)), {});
}

void AISplineInfoCollectorSensor::OnSensorEnabled() {
    // Held until the sensor is disabled or reset, so a spline that the follower takes up later is
    // not seen before the next enabling.
    mSpline = mMind->GetTrajectorySplineFollower()->MySpline();
    mFollowerPoint = {};
    ClearIntermediatePoints();
}

void AISplineInfoCollectorSensor::OnSensorDisabled() {
    ClearIntermediatePoints();
    // The current point, the curvature extremes and the reference values are not touched and keep
    // what the last collection left.
    OnSensorReset();
}

void AISplineInfoCollectorSensor::OnSensorReset() {
    mSpline = nullptr;
    mFollowerPoint = {};
    mLastSamplePoint.reset();
}

void AISplineInfoCollectorSensor::ClearIntermediatePoints() {
    for (SplinePoint& point : mIntermediatePoints)
        point.Clear();
}

void AISplineInfoCollectorSensor::OnCollectSensorInfo(float /*aiUpdateStep*/) {
    ClearIntermediatePoints();
    const SplineFollower& follower = *mMind->GetTrajectorySplineFollower();
    // Refreshed even when the follower has no current point and the rest of the collection is
    // skipped.
    mLateralDistance = follower.LateralDistance();
    if (!follower.HasCurrentPoint()) {
        // From here on CurrentPoint() gives null and the intermediate points are blank, but the
        // follower point and the reference values are still those of the last full collection.
        mCurrentPoint.reset();
        return;
    }
    mCurrentPoint = follower.CurrentPoint();

    const float speedFactor = SpeedFactor(mMind->AiConfig().mMaxSpeed);
    mFollowerPointDistance = FollowerDistanceAt(speedFactor);
    // Must precede the walk, which stops at the index of the follower point placed here.
    PlaceFollowerPoints();
    WalkToFollowerPoint();
    ScanSampleWindow(SampleDistanceAt(speedFactor));
    ApplyPsyche();
}

float AISplineInfoCollectorSensor::FollowerDistanceAt(float speedFactor) const {
    // Two straight pieces that meet at half speed. With distances 5, 10 and 30, a factor of 0.25
    // gives 7.5 and one of 0.75 gives 20. Since the factor is at least 0.1, a standing rider gets
    // 6, a fifth of the way to the middle distance, not 5.
    return speedFactor < 0.5f
               ? Between(splineFollowerMinDistance, splineFollowerMidDistance, 2.0f * speedFactor)
               : Between(splineFollowerMidDistance, splineFollowerMaxDistance, 2.0f * (speedFactor - 0.5f));
}

float AISplineInfoCollectorSensor::SampleDistanceAt(float speedFactor) const {
    const AIConfig& config = mMind->AiConfig();
    const AIPsyche& psyche = mMind->AiPsyche();
    // Skill and error move only the far end, so their effect grows with speed. Should they push it
    // below splineSamplesMinDistance, Between answers that minimum at every speed.
    const float atFullSpeed = splineSamplesMaxDistance +
                              psyche.SkillDeltaFromMaxValue() * config.mSplineSampleAddendaBySkill +
                              psyche.Error3() * config.mSplineSampleMaxDistanceOffsetByError;
    return Between(splineSamplesMinDistance, atFullSpeed, speedFactor);
}

void AISplineInfoCollectorSensor::PlaceFollowerPoints() {
    mSpline->GetNextPointByDistanceInterpolated(*mCurrentPoint, mFollowerPointDistance, mFollowerPoint);
    // One more gap than there are points, so that none falls on the follower point: a distance of
    // 12 with three points puts them at 3, 6 and 9. It also keeps the divisor above zero when
    // there are no points.
    const float spacing = mFollowerPointDistance / static_cast<float>(mIntermediatePoints.size() + 1);
    for (size_t i = 0; i < mIntermediatePoints.size(); ++i)
        mSpline->GetNextPointByDistanceInterpolated(*mCurrentPoint, spacing * static_cast<float>(i + 1),
                                                    mIntermediatePoints[i]);
}

// The cursor's first move is by two points, so a follower point in the very next segment sends it round the whole loop.
void AISplineInfoCollectorSensor::WalkToFollowerPoint() {
    const Spline& spline = *mSpline;
    // The extremes start reversed so that the first point read replaces both. If the follower
    // point has the current point's index, nothing is read and they stay reversed.
    mMinCurvature = Math::MaxFloat;
    mMaxCurvature = -Math::MaxFloat;
    const SplinePoint* cursor = &*mCurrentPoint;
    const SplinePoint* candidate = &spline.GetNextPoint(*cursor);
    // The follower point's own curvature is left out: from index 5 to index 8, points 6 and 7 are
    // read. The countdown ends the walk after as many rounds as the spline has points.
    for (int left = spline.PointsCount(); left > 0 && cursor->Idx() != mFollowerPoint.Idx(); --left) {
        mMaxCurvature = std::max(mMaxCurvature, candidate->Info().curvature);
        mMinCurvature = std::min(mMinCurvature, candidate->Info().curvature);
        cursor = candidate = &spline.GetNextPoint(*candidate);
    }
}

void AISplineInfoCollectorSensor::ScanSampleWindow(float sampleDistance) {
    const Spline& spline = *mSpline;
    const PointInfo& here = mCurrentPoint->Info();
    // A sample distance of 10, a deltaHeight of 0.1 and a multiplier of 2 give 10 * 4 * 1.2 = 48.
    // A negative product shortens the window, and one of -1 or less leaves nothing to scan.
    const float window =
        sampleDistance * WindowPerSampleDistance * (here.deltaHeight * splineDeltaHeightToDistanceMul + 1.0f);
    float distanceInSegment = 0.0f;
    mLastSamplePoint = spline.GetNextPointByDistance(*mCurrentPoint, window, distanceInSegment);
    if (DebugDraw::IsEnabled())
        RenderUtils::DebugDrawCube(Quat(), mLastSamplePoint->Position(), Math::One, Color::Yellow, 0.1f);

    // The current point's values are the starting ones, and they stand when the window holds no
    // further point.
    mReferenceSpeed = here.suggestedSpeed;
    mReferenceCurvature = here.curvature;
    const int first = mCurrentPoint->Idx();
    // An end index below the first means that the window runs over the spline's start. With 100
    // points, from 95 to 5, end becomes 105 and the indices run from 96 to 104, so PointAt must
    // accept indices past the count. The end point itself is not read.
    const bool passesStart = window > 0.0f && mLastSamplePoint->Idx() < first;
    const int end = mLastSamplePoint->Idx() + (passesStart ? spline.PointsCount() : 0);
    for (int index = first + 1; window > 0.0f && index < end; ++index) {
        const PointInfo& sample = spline.PointAt(index).Info();
        mReferenceSpeed = std::min(mReferenceSpeed, sample.suggestedSpeed);
        // Infinite curvature is skipped, and NaN fails the comparison, so neither can replace the
        // value found so far.
        if (!std::isinf(sample.curvature) && sample.curvature > mReferenceCurvature)
            mReferenceCurvature = sample.curvature;
    }
}

void AISplineInfoCollectorSensor::ApplyPsyche() {
    const AIConfig& config = mMind->AiConfig();
    const AIPsyche& psyche = mMind->AiPsyche();
    const float lackOfSkill = psyche.SkillDeltaFromMaxValue();
    // A reference speed of 120, a lack of skill of 0.2 and a delta of 30 give 114.
    mReferenceSpeedBySkill = mReferenceSpeed - lackOfSkill * config.mSpeedRefBySkillDelta;
    // The error term is added whatever the bend, while the skill term scales with the curvature
    // and vanishes on a straight. A curvature of 0.05 with an error term of 0.01, a skill
    // multiplier of 0.5 and a lack of 0.2 gives 0.05 + 0.01 + 0.005 = 0.065.
    mReferenceCurvatureBySkill = mReferenceCurvature + psyche.Error2() * config.mCurvatureMaxEvaluationError +
                                 config.mCurvatureAddBySkill * mReferenceCurvature * lackOfSkill;
}

Vec3 AISplineInfoCollectorSensor::GetFollowerPointPosWithOffset(float lateralOffset) const {
    // Needs an enabled sensor, as mSpline is null otherwise.
    return mSpline->GetLateralPointPosition(mFollowerPoint, lateralOffset);
}

float AISplineInfoCollectorSensor::NormalizedCurvature(float curvature) const {
    // Called for its log entry alone; the value goes on unchanged.
    Reported("", curvature);
    // Read into a local first because the order in which arguments are evaluated is not fixed;
    // this way an error in the minimum is logged before one in the maximum.
    const float min = MinCurvature();
    return Math::InverseLerp(min, MaxCurvature(), curvature);
}

float AISplineInfoCollectorSensor::Reported(std::string_view prefix, float curvature) {
    float checked = 0.0f;
    // Only logs: a value that is not finite is still returned to the caller.
    if (const CurvatureError error = CurvatureChecked(curvature, checked); error != CurvatureError::None)
        Log::Error("{0}{1}", prefix, CurvatureErrorToString(error));
    return checked;
}

auto AISplineInfoCollectorSensor::CurvatureChecked(float curvature, float& checkedCurvature) -> CurvatureError {
    // Set before the checks, so the caller gets the input back whatever the verdict.
    checkedCurvature = curvature;
    if (std::isnan(curvature))
        return CurvatureError::NaN;
    if (std::isinf(curvature))
        return curvature > 0.0f ? CurvatureError::PlusInf : CurvatureError::MinusInf;
    return CurvatureError::None;
}

std::string_view AISplineInfoCollectorSensor::CurvatureErrorToString(CurvatureError error) {
    switch (error) {
    case CurvatureError::None: return "Ok Curvature";
    case CurvatureError::NaN: return "NaN Curvature";
    case CurvatureError::PlusInf: return "+Inf Curvature";
    case CurvatureError::MinusInf: return "-Inf Curvature";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

void AISplineInfoCollectorSensor::DrawDebug() const {
    const auto mark = [](const SplinePoint* point, Color color) {
        // The getters give null for points not yet found, and those are not drawn.
        if (point)
            DebugDraw::Box(point->Position(), Quat(), Vec3(0.5f), color);
    };
    mark(FollowerPoint(), Color::Blue);
    mark(ThirdSamplePoint(), Color::Red);
    mark(CurrentPoint(), Color::Magenta);
}

} // namespace Orvo::Velmora
