/*
 * Builds the rider's whole target from the racing line in each step. The offset from the line is
 * settled first, then the line's direction, because the target position is the follower point
 * shifted across that direction by that offset. A speed is chosen last, and the finished record is
 * copied over the shared one. Enabling fetches the spline, its curvature range and the sensor,
 * which the update uses without a null check, so updates belong between enabling and Forget.
 */
#include "ai/behaviours/FollowSplineBehaviour.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "db/VKZTrackRecords.h"
#include "platform/graphics/DebugDraw.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {
namespace {

/// Below this normalised curvature the line counts as straight, and the speed as unlimited.
constexpr float Straight = 0.00001f;

/// The start border of the circuit being raced; 0 outside a race.
float BorderDistanceOnStart() {
    // A null at any link is handed down the chain, so a missing state, event or track ends in 0
    // and not in a dereference.
    const Ref<RaceGameState> state = RaceGameState::Current();
    const std::shared_ptr<RaceEvent> race = state ? RaceEventUtils::GetSingleRaceEvent(state->RaceEvent) : nullptr;
    const auto track = race ? race->Track.As<VKZ::VKZDBTrack>() : nullptr;
    return track ? track->BorderDistanceOnStart : 0.0f;
}

} // namespace

REFLECT_ENUM(FollowSplineBehaviour::MaxSpeedBh, eByAngleDifference, eBySplineMaxSpeed, eBySplineCurvature);

REFLECT(FollowSplineBehaviour, BaseAIBehaviour) {
    FIELD(m_splineInfoCollectorID);
    FIELD(m_maxSpeedBh);
    FIELD(mOffsetInterpolationTime);
    FIELD(mSplineDirectionLookAheadDistance);
    FIELD(curvatureSpeedReductionBySpeedExponent);
    FIELD(mSafeBorderDistanceOnStart);
}

void FollowSplineBehaviour::OnInit() {
    AddDependency(m_splineInfoCollectorID);
    mAiBhPriority.mExecutionPriority = 10;
    // Read once, at initialisation; UpdateOffset later adds this stored value to the rider's
    // lateral distance.
    TrackBorderDistanceOnStart = BorderDistanceOnStart();
}

void FollowSplineBehaviour::OnBehaviourEnabled() {
    mSpline = mMind->Spline();
    // The extremes are the scale on which SpeedByCurvature normalises a bend, so they have to come
    // from the same spline that the rider follows.
    mSpline->GetMinMaxCurvature(m_MinCurvature, m_MaxCurvature);
    mInfoCollectorSensor = GetSensorById(m_splineInfoCollectorID).As<AISplineInfoCollectorSensor>();
}

// Drops only the references. The offset and the clock of its return survive a disable or a reset.
void FollowSplineBehaviour::Forget() {
    mSpline = nullptr;
    mInfoCollectorSensor = nullptr;
}

// The behaviour writes a target of its own and copies it over the shared one: what came before does not count.
void FollowSplineBehaviour::AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) {
    const AISplineInfoCollectorSensor& sensor = *mInfoCollectorSensor;
    // Without a follower point there is nothing to aim at: the shared target stays as it was, and
    // the offset does not advance either.
    const SplinePoint* follower = sensor.FollowerPoint();
    if (!follower)
        return;
    mTargetInfo.mLeftBorder = follower->LeftBorderDistance();
    mTargetInfo.mRightBorder = follower->RightBorderDistance();
    UpdateOffset(aiUpdateStep);

    const SplinePoint& current = mMind->GetTrajectorySplineFollower()->CurrentPoint();
    mTargetInfo.mTargetDirection = TrackDirection(current);
    // Needs the direction set just above. The minus sign turns the cross product to the right of
    // travel, the side on which offsets are positive.
    const Vec3 right = -Math::Cross(mTargetInfo.mTargetDirection, Math::Up);
    // The rider's error is added for this step only and never stored in the offset, so it cannot
    // build up.
    const float offset =
        mCurrentOffsetOnSpline + mMind->AiPsyche().Error() * mMind->AiConfig().mSplineLateralOffsetByError;
    mTargetInfo.mTargetPositionDistance = mSpline->PointsDistance(*follower, current);
    mTargetInfo.mTargetPosition = mDebugDestination = follower->Position() + right * offset;
    mTargetInfo.mTargetSpeedDistance = sensor.FollowerPointDistance();

    switch (m_maxSpeedBh) {
    case MaxSpeedBh::eByAngleDifference: break;
    case MaxSpeedBh::eBySplineMaxSpeed:
        // The floor keeps a very slow stretch of line from asking for less than the configured
        // minimum: a suggestion of 20 with a minimum of 30 gives 30.
        mTargetInfo.mTargetSpeed = mCurrentRefSpeed = std::max(mMind->AiConfig().mMinSpeed, sensor.ReferenceSpeed());
        break;
    case MaxSpeedBh::eBySplineCurvature: mTargetInfo.mTargetSpeed = SpeedByCurvature(*follower); break;
    }
    currentTargetInfo.CopyValues(mTargetInfo);
}

// A held offset that is wider than where the rider is lets the rider come out to it from where it is.
void FollowSplineBehaviour::UpdateOffset(float aiUpdateStep) {
    const AIWhiteBoard& board = mMind->AiBoard();
    mTargetOffsetOnSpline = 0.0f;
    if (board.GetBoolValue(AIConstants::Keep_Distance_From_Spline)) {
        // Recorded in every held step, so that when the hold ends the return starts from the last
        // offset held.
        mTargetOffsetOnSpline = initialOffetForInterpolation =
            board.GetFloatValue(AIConstants::Distance_From_Spline_Offset);
        if (board.GetBoolValue(AIConstants::Distance_From_Spline_Skip_Interpolation))
            mCurrentOffsetOnSpline = mTargetOffsetOnSpline;
        // This test follows the skip above and so has the last word when both apply. With a held
        // offset of 3, a rider at 1 and a start border of 0.5, the current offset becomes 1.5.
        const float lateral = mMind->GetTrajectorySplineFollower()->LateralDistance();
        if (std::abs(mTargetOffsetOnSpline) > std::abs(lateral))
            mCurrentOffsetOnSpline = lateral + TrackBorderDistanceOnStart;
    } else if (mCurrentOffsetOnSpline != 0.0f) {
        // The blend starts from the last held offset, not from the current one: held at 2 with a
        // return time of 1 s, the offset is 1.5 once the clock reads 0.25 s.
        currOffsetInterpolationStep += aiUpdateStep;
        mCurrentOffsetOnSpline =
            Math::Lerp(initialOffetForInterpolation, 0.0f, currOffsetInterpolationStep / mOffsetInterpolationTime);
    }
}

Vec3 FollowSplineBehaviour::TrackDirection(const SplinePoint& current) const {
    float distanceInSegment = 0.0f;
    const SplinePoint* ahead =
        &mSpline->GetNextPointByDistance(current, mSplineDirectionLookAheadDistance, distanceInSegment);
    // Two points that nearly coincide give no usable direction to normalise, so the one after is
    // taken.
    if (Math::DistanceSquared(ahead->Position(), current.Position()) < Spline::MIN_SAFE_DISTANCE)
        ahead = &mSpline->GetNextPoint(*ahead);
    return Math::Normalized(ahead->Position() - current.Position());
}

// Skill lowers the reachable speed first, then the sharpest curvature in the sensor's window turns
// that into a cornering speed.
float FollowSplineBehaviour::SpeedByCurvature(const SplinePoint& follower) {
    const float topSpeed = VehicleData().GetMaxSpeed();
    const float curvature = follower.Info().curvature;
    if (!std::isfinite(curvature))
        Log::Error("Abnormal curvature detected in FollowSplineBehaviour!");

    const AIConfig& config = mMind->AiConfig();
    // 0 at the gentlest curvature of the spline, 1 at the sharpest.
    const float bend = Math::InverseLerp(m_MinCurvature, m_MaxCurvature, curvature);
    // The loss is full on a straight and fades to nothing in the sharpest bend. With an exponent
    // of 2, a bend of 0.5 leaves a quarter of it.
    const float reachable = topSpeed - config.mMaxSpeedBySkillDelta * mMind->AiPsyche().SkillDeltaFromMaxValue() *
                                           std::pow(1.0f - bend, curvatureSpeedReductionBySpeedExponent);
    const float speed = std::max(Spline::SpeedByCurvatureF(reachable, mInfoCollectorSensor->ReferenceCurvatureBySkill(),
                                                           config.mCurvatureToSpeed),
                                 config.mMinSpeed);
    // Stored before the cap and the straight-line case below, so CurrentRefSpeed stays a cornering
    // speed even when the target speed is infinite.
    mCurrentRefSpeed = speed;
    // The top speed is applied after the minimum, so it wins if the two conflict.
    return bend <= Straight ? Math::Infinity : std::min(speed, topSpeed);
}

void FollowSplineBehaviour::DrawDebug() const {
    const SplineFollower& follower = *mMind->GetTrajectorySplineFollower();
    const Vec3 rider = mMind->VehicleTransform().Position();
    // The red line is left out while the follower has no current point; the magenta mark shows the
    // destination of the last completed update.
    if (follower.HasCurrentPoint())
        DebugDraw::Line(follower.CurrentPoint().Position(), rider, Color::Red);
    DebugDraw::Line(rider, mDebugDestination, Color::Magenta);
    DebugDraw::Sphere(mDebugDestination, 0.5f, Color::Magenta);
    const Transform& transform = mMind->VehicleTransform();
    DebugDraw::Ray(rider, transform.Forward(), Color::Green);
    DebugDraw::Ray(rider, transform.Right() * 0.5f, Color::Green);
}

} // namespace Orvo::Velmora
