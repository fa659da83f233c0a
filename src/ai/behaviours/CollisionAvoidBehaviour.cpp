/*
 * Shifts the rider's target sideways and lowers its speed to pass or follow the vehicles around
 * it. Each step turns nearby vehicles into obstacles with a side interval and a time to reach
 * them, then chains those ahead into one blocking span around the rider's own side position. With
 * a span the rider picks an edge and may brake; without one, riders alongside narrow the borders
 * that hold the target. Side positions grow to the left (Sx) and fall to the right (Dx), the
 * reverse of the follower's lateral distance, and the side correction carries over between steps.
 */
#include "ai/behaviours/CollisionAvoidBehaviour.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/math/MathUtils.h"
#include "platform/graphics/DebugDraw.h"
#include "race/track/SplineFollower.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {
namespace {

constexpr int ExecutionPriority = 4;
constexpr float SpeedMargin = 5.0f;          ///< m/s by which the closing-speed terms may stray from the real speeds.
constexpr float HumanTargetShortfall = 4.0f; ///< m/s: a human is taken to ride this much below the rider's target.
constexpr float IgnoredSideDistance = 30.0f;
constexpr float SpanJoinDistance = 1.0f; ///< An obstacle this near the span's edge widens it.
constexpr float FullMarginSpeed = 20.0f; ///< m/s from which the whole safe distance from the edge is kept.
constexpr float BorderInset = 0.4f;      ///< How far inside the edge a boxed-in, stopping rider heads.
// km/h: with a limiter below this, a boxed-in rider heads for the nearer edge of the track.
constexpr float CrawlLimiter = 10.0f;
constexpr float BrakeSpeedBelowLimiter = 3.0f; ///< km/h
constexpr float CutSpeedBelowSlowest = 5.0f;   ///< km/h
constexpr float CutAreaDivisor = 1.1f;
constexpr float MinTimeToReachStart = 100.0f;

/// Horizontal and of unit length.
Vec3 Flat(Vec3 direction) {
    return MathUtils::PlaceVectorOnXZ(direction);
}

} // namespace

REFLECT(CollisionAvoidBehaviour, BaseAIBehaviour) {
    FIELD(mCommonConfig);
    FIELD(mMaxSideCorrectionAtMaxSpeed);
    FIELD(mMaxSideCorrectionAtMinSpeed);
    FIELD(mMaxSideCorrectionAt0Speed);
    FIELD(mSideCorrectionMaxSpeed);
    FIELD(mSideCorrectionMinSpeed);
    FIELD(mMaxForwardDistanceToCheck);
    FIELD(mMaxBackwardDistanceToCheck);
    FIELD(mUserReallyCloseObjectsBonus);
    FIELD(mReallyCloseObjectsMinValDistance);
    FIELD(mReallyCloseObjectsMinValDistanceBySpeedMinSpeed);
    FIELD(mReallyCloseObjectsMinValDistanceBySpeed);
    FIELD(mReallyCloseObjectsFullValDistance);
    FIELD(mReallyCloseObjectsDeltaSpeedBonus);
    FIELD(mReallyCloseObjects0BonusSpeed);
    FIELD(mReallyCloseObjectsFullBonusSpeed);
    FIELD(mShouldCheckBackwardVehicles);
    FIELD(mLateralObjectsForwardStartDistance);
    FIELD(mMaxTimeToReach);
    FIELD(mVehicleToVehicleSize);
    FIELD(mObstacleSizeByDeltaSpeed);
    FIELD(mObstacleSizeHumanBonus);
    FIELD(mObstacleDistanceOffset);
    FIELD(mLateralBordersBonusByDeltaAngle);
    FIELD(mObstacleBreakAreaDeltaSize);
    FIELD(mBreakOnTimeToReach);
    FIELD(mBrakePowFactorByTTR);
    FIELD(mExternalTargetMaxCurvature);
    FIELD(mExternalTargetMinSpeed);
    FIELD(mNearbyVehiclesSensorId);
    FIELD(mSplineInfoSensorId);
    FIELD(mCorrectionIterpolationFactor);
    FIELD(mCorrectionReductionFactor);
    FIELD(m_avoidanceSpreadFactor);
    FIELD(mSteerOrBrakeDecisionFactor);
    FIELD(m_ClampBySplinePosCorrection);
    FIELD(m_CurvatureThreshold);
}

void CollisionAvoidBehaviour::OnInit() {
    AddDependency(mNearbyVehiclesSensorId);
    AddDependency(mSplineInfoSensorId);
    // Higher runs first, so the race start behaviour, with its 2, comes after this one.
    mAiBhPriority.mExecutionPriority = ExecutionPriority;
    mObstacles.fill({});
    // Room made once, so that gathering up to this many vehicles does not allocate during the
    // race.
    mVehicleInfos.reserve(MAX_VEHICLES);
}

void CollisionAvoidBehaviour::OnBehaviourEnabled() {
    mNearbyVehiclesSensor = GetSensorById(mNearbyVehiclesSensorId).As<AINearbyVehiclesSensor>();
    mSplineInfoSensor = GetSensorById(mSplineInfoSensorId).As<AISplineInfoCollectorSensor>();
    SetCurrentConfiguration();
}

void CollisionAvoidBehaviour::OnBehaviourDisabled() {
    mNearbyVehiclesSensor = nullptr;
}

void CollisionAvoidBehaviour::OnBehaviourReset() {
    mNearbyVehiclesSensor = nullptr;
}

void CollisionAvoidBehaviour::SetCommonConfig(Asset<AICollisionAvoidBhConfigData> config) {
    mCommonConfig = std::move(config);
    SetCurrentConfiguration();
}

// Replaces all preset values together; without a config the values already held stay. It runs on
// enabling and whenever a config is set, so a preset swapped in mid-race counts from the next
// step.
void CollisionAvoidBehaviour::SetCurrentConfiguration() {
    if (mCommonConfig)
        static_cast<CollisionAvoidPresetValues&>(*this) = *mCommonConfig;
}

SplineFollower& CollisionAvoidBehaviour::Follower() const {
    return *mMind->Vehicle()->GetSplineFollower();
}

// The order matters: the speeds come before the side limit and the obstacles that use them, and
// the span before the borders, which skip the obstacles it has taken. The result goes back to the
// shared target only at the end.
void CollisionAvoidBehaviour::AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) {
    mTargetInfo.CopyValues(currentTargetInfo);
    // Done before the early return, so that no vehicle of the last step stays referenced when the
    // rider has no point on the spline. The shared target is then left as it was.
    ClearObstacles();
    if (!Follower().HasCurrentPoint())
        return;
    PlaceTargetOnSpline();
    GatherVehicles();

    const Vec3 velocity = VehicleData().GetVelocity();
    mSpeed = Math::Length(velocity);
    mSpeedKmh = mSpeed * MathUtils::MS_TO_KMH;
    // Targets are in km/h and velocities in m/s; the obstacle sums use m/s, so a target of 180
    // becomes 50.
    mTargetSpeed = mTargetInfo.mTargetSpeed / MathUtils::MS_TO_KMH;
    mTargetPointSidePos = -MathUtils::DistanceToSegmentWith2DSideSign(
        mTargetPointMedSpline.Position(), mNextPointFromTarget.Position(), mTargetInfo.mTargetPosition);
    mSideCorrectionLimit = SideCorrectionLimit();
    ComputeReallyCloseValues();
    CollectObstacles();

    mSpeedLimiter = currentTargetInfo.mTargetSpeed;
    // The span starts empty, with both edges on the rider itself.
    mSidePos = mSidePosSx = mSidePosDx = mCurrentSidePos = -Follower().LateralDistance();
    mMinTimeToReach = MinTimeToReachStart;
    mTargetDistance = mTargetSpatialDistance = Math::MaxFloat;
    BuildBlockingSpan();

    mMaxLateralDistance = 0.0f;
    // The margin grows with speed: at 10 m/s half the safe distance is kept, from 20 m/s all of
    // it, so a slow rider may use the track almost to its edge.
    ComputeLateralBorders(
        Math::Lerp(0.0f, mMind->AiConfig().mSafeBorderDist, std::min(1.0f, mSpeed / FullMarginSpeed)));
    mVehiclesBorderSx = std::min(mForwardVehiclesBorderSx, mBackwardsVehiclesBorderSx);
    mVehiclesBorderDx = std::max(mForwardVehiclesBorderDx, mBackwardsVehiclesBorderDx);
    // With travel along z and up along y this cross product points to -x, so the minus makes it
    // point right.
    const Vec3 right = Math::Normalized(-Math::Cross(mTargetInfo.mTargetDirection, Math::Up));

    bool clamped = false;
    if (mNumBlocking >= 1) {
        // The side limit is meant for a follower point ten metres ahead and scales with its
        // distance: a limit of 2 becomes 5 at 25 metres.
        const float limit = mSideCorrectionLimit * mSplineInfoSensor->FollowerPointDistance() / 10.0f;
        // Danger starts as the step time, which ties the blend below to time, and the decision
        // multiplies it: by 2 on a plain pass, by 4 when braking, by up to 24 when boxed in behind
        // a crawling rider and braking.
        mDanger = aiUpdateStep;
        DecideSideAndBrake(aiUpdateStep, currentTargetInfo.mTargetSpeed);
        const float desired = mSidePos - mTargetPointSidePos;
        const float stepped = mSidePosCorrection + Math::Clamp(desired - mSidePosCorrection, -limit, limit);
        // Two brakes on the change: the limit, then the blend. With no correction yet, 3 metres
        // wanted, a limit of 1 and a blend of 0.2, the correction becomes 0.2 in this step. The
        // blend is held to 1, so great danger cannot overshoot the limited step.
        mSidePosCorrection =
            Math::Lerp(mSidePosCorrection, stepped, Math::Clamp01(mDanger * mCorrectionIterpolationFactor));
    } else if (mForwardBorderChanged) {
        // Reached only when nothing ahead blocks. The forward borders take precedence, and only
        // they also cut the speed.
        clamped = ClampOnSplineProjection(ForwardBorders());
        if (clamped)
            CutSpeedForObstaclesAhead();
    } else if (mBackwardBorderChanged) {
        clamped = ClampOnSplineProjection(BackwardBorders());
    }

    // The clamp has moved the target and set the correction to match, so a second shift would
    // count it twice. The correction is positive to the left, hence the minus on a vector to the
    // right.
    if (!clamped)
        mTargetInfo.mTargetPosition += right * -mSidePosCorrection * m_avoidanceSpreadFactor;
    // After the shift, so that the smaller correction first shows in the next step and the rider
    // drifts back to its line once the others have gone.
    if (mNumBlocking == 0)
        DecayCorrection(aiUpdateStep);
    currentTargetInfo.CopyValues(mTargetInfo);
}

// Only the slots used in the last step can hold references; the other values are overwritten when
// a slot is filled again.
void CollisionAvoidBehaviour::ClearObstacles() {
    for (int i = 0; i < mUsedObstacles; ++i) {
        mObstacles[static_cast<size_t>(i)].mVehicle = nullptr;
        mObstacles[static_cast<size_t>(i)].mMind = nullptr;
    }
    mUsedObstacles = 0;
    mConsideredObstacles.fill(false);
}

// The target lies far ahead, so its point on the vehicle's spline is searched for from the point that far along the
// spline: a search from the rider's own point would take one step, stop tens of metres short, and on a bend misjudge
// the target's side by metres.
void CollisionAvoidBehaviour::PlaceTargetOnSpline() {
    const SplineFollower& follower = Follower();
    const Spline& spline = *follower.MySpline();
    spline.GetNextPointByDistanceInterpolated(follower.CurrentPoint(), mTargetInfo.mTargetPositionDistance,
                                              mTargetPointMedSpline);
    spline.GetClosestPointInterpolated(mTargetPointMedSpline, mTargetInfo.mTargetPosition, mTargetPointMedSpline);
    // Together with the target's own point this gives the line against which the target's side,
    // and later the turn towards it, is measured.
    mNextPointFromTarget = spline.GetNextPointSafe(mTargetPointMedSpline);
}

// Riders in front go in first, so if the obstacle slots run out it is those behind that are left
// out.
void CollisionAvoidBehaviour::GatherVehicles() {
    mVehicleInfos.clear();
    for (const AINearbyVehiclesSensor::VehicleInfos* info : mNearbyVehiclesSensor->MyForwardVehicleInfos())
        mVehicleInfos.push_back(info);
    if (mShouldCheckBackwardVehicles)
        for (const AINearbyVehiclesSensor::VehicleInfos* info : mNearbyVehiclesSensor->MyBackwardVehicleInfos())
            mVehicleInfos.push_back(info);
}

// Two straight pieces that meet at the lower speed, so the limit does not jump there. With limits
// of 1, 3 and 2 at 0, 50 and 150 km/h, 25 km/h gives 2 and 100 km/h gives 2.5. The two preset
// speeds must differ, since their difference is a divisor.
float CollisionAvoidBehaviour::SideCorrectionLimit() const {
    if (mSpeedKmh < mSideCorrectionMinSpeed)
        return Math::Lerp(mMaxSideCorrectionAt0Speed, mMaxSideCorrectionAtMinSpeed,
                          mSpeedKmh / mSideCorrectionMinSpeed);
    return Math::Lerp(mMaxSideCorrectionAtMinSpeed, mMaxSideCorrectionAtMaxSpeed,
                      (mSpeedKmh - mSideCorrectionMinSpeed) / (mSideCorrectionMaxSpeed - mSideCorrectionMinSpeed));
}

void CollisionAvoidBehaviour::ComputeReallyCloseValues() {
    mReallyCloseDistance = mReallyCloseBonus = 0.0f;
    if (!mUserReallyCloseObjectsBonus)
        return;
    // Grows only above its starting speed: 3 metres, with 0.1 more per km/h above 50, makes 6 at
    // 80 km/h.
    mReallyCloseDistance = mReallyCloseObjectsMinValDistance +
                           std::max(mSpeedKmh - mReallyCloseObjectsMinValDistanceBySpeedMinSpeed, 0.0f) *
                               mReallyCloseObjectsMinValDistanceBySpeed;
    mReallyCloseBonus = Math::Lerp(0.0f, mReallyCloseObjectsDeltaSpeedBonus,
                                   (mSpeedKmh - mReallyCloseObjects0BonusSpeed) /
                                       (mReallyCloseObjectsFullBonusSpeed - mReallyCloseObjects0BonusSpeed));
}

void CollisionAvoidBehaviour::CollectObstacles() {
    if (mVehicleInfos.empty())
        return;
    const Vec3 forward = mMind->VehicleTransform().Forward();
    for (const AINearbyVehiclesSensor::VehicleInfos* info : mVehicleInfos)
        if (info->mMind != mMind && mUsedObstacles < MAX_VEHICLES)
            CollectObstacle(*info, forward);
}

// The other rider's heading is only read for one that may be met.
void CollisionAvoidBehaviour::CollectObstacle(const AINearbyVehiclesSensor::VehicleInfos& info, Vec3 forward) {
    const Vec3 local = info.mLocalPosition;
    // Too far behind or aside whatever the speeds: most of the field, passed over before its riders are read.
    if (local.z < -mMaxBackwardDistanceToCheck || std::abs(local.x) > IgnoredSideDistance)
        return;
    const AIMind& other = *info.mMind;
    const AIConfig& own = mMind->AiConfig();
    const AIConfig& theirs = other.AiConfig();
    const float distance = std::sqrt(info.mDistanceSqr);

    // Both widths are added in full because the block reaches half of the sum to each side of the
    // other's centre, and the rider can then be treated as a point. With 0.8 and 0.8 and 0.4 to
    // spare, the block reaches 1 metre each way.
    const float width = own.mHorizontalSize + theirs.mHorizontalSize + mVehicleToVehicleSize +
                        own.mCollAvoidVehicleSizeAddByAggDelta * mMind->AiPsyche().AggressivityDeltaFromMaxValue();
    const float halfLength = own.mVerticalSize / 2.0f + mVehicleToVehicleSize / 2.0f;
    // Only the part along the rider's own heading: a rider crossing the way counts as almost
    // standing still, and one coming towards it as negative.
    const float otherSpeed = Math::Dot(other.Telemetry().GetVelocity(), forward);

    // For a rider directly in front and clear of this one lengthwise. It is largest at the
    // full-value distance and fades to nothing at the really-close distance; taken off the other's
    // speed, it makes the meeting seem sooner.
    float bonus = 0.0f;
    if (mUserReallyCloseObjectsBonus && local.z > halfLength + theirs.mVerticalSize / 2.0f && -width / 2.0f < local.x &&
        local.x < width / 2.0f)
        bonus = Math::Lerp(mReallyCloseBonus, 0.0f,
                           (local.z - mReallyCloseObjectsFullValDistance) /
                               (mReallyCloseDistance - mReallyCloseObjectsFullValDistance));

    const bool human = other.IsHuman();
    // Counts the speed the rider is about to have, but only within 5 m/s of the real one: at 40
    // with a target of 60 it is taken as 45. The other rider is treated the same way.
    const float ownTerm = Math::Clamp(mTargetSpeed, mSpeed - SpeedMargin, mSpeed + SpeedMargin);
    const float otherAim =
        human ? mTargetSpeed - HumanTargetShortfall : other.CurrentTargetInfo().mTargetSpeed / MathUtils::MS_TO_KMH;
    const float otherTerm = Math::Clamp(otherAim, otherSpeed - SpeedMargin, otherSpeed + SpeedMargin);
    const float closing = ownTerm - (otherTerm - bonus);
    const float timeToReach = distance / closing;

    // A rider beyond the distance still counts if it is reached soon enough. One that pulls away
    // has a negative time, so it passes here and is sorted out by the next test.
    if (local.z > mMaxForwardDistanceToCheck && timeToReach > mMaxTimeToReach)
        return;
    // The distance is signed, so a rider behind counts as really close too. It is therefore not
    // dropped for falling back, and can still narrow the borders when alongside.
    const bool reallyClose = local.z < mReallyCloseDistance;
    if (reallyClose) {
        if (DebugDraw::IsEnabled())
            RenderUtils::DebugDrawCube(Quat(), GetTransform().Position(), Math::One, Color::Magenta, 0.0f);
    } else if (closing <= 0.0f || timeToReach > mMaxTimeToReach) {
        return;
    }

    const Vec3 otherForward = other.VehicleTransform().Forward();
    // 0 when both head along the same line, 1 when the other stands across it.
    const float sine = std::abs(Math::Cross(forward, otherForward).y);
    // A bike across the way blocks with its length instead of its width: 2 metres long and 0.8
    // wide, it adds 1.2 at a right angle and 0.6 at 30 degrees. Approaching faster than the other
    // rides widens the block further.
    const float size = (human ? mObstacleSizeHumanBonus : 0.0f) +
                       sine * (theirs.mVerticalSize - theirs.mHorizontalSize) + width +
                       mObstacleSizeByDeltaSpeed * std::max(0.0f, mSpeed - otherSpeed);
    const float sidePosition = -other.Vehicle()->GetSplineFollower()->LateralDistance();

    Obstacle& obstacle = mObstacles[static_cast<size_t>(mUsedObstacles)];
    obstacle.mWidenDone = false;
    obstacle.mDistance = distance;
    obstacle.mVehicle = other.Vehicle();
    obstacle.mMind = info.mMind;
    obstacle.mSpeed = otherSpeed;
    obstacle.mDistanceToCenter = sidePosition;
    obstacle.mReallyClose = reallyClose;
    obstacle.mTimeToReach = timeToReach;
    obstacle.mSize = size;
    // A centre at 1.5 with a size of 2 blocks from 2.5 on the left to 0.5 on the right.
    obstacle.mBlockSx = sidePosition + size / 2.0f;
    obstacle.mBlockDx = sidePosition - size / 2.0f;
    obstacle.mPosition = local;
    obstacle.mDeltaSpeed = closing;
    obstacle.mSinDirectionAngle = sine;
    // Measured along the travel: closer than this, in front or behind, the two overlap lengthwise.
    // The other's share shrinks from its length to its width as it turns across.
    obstacle.mLateralDistance = halfLength + Math::Lerp(theirs.mVerticalSize, theirs.mHorizontalSize, sine) / 2.0f;
    mConsideredObstacles[static_cast<size_t>(mUsedObstacles)] = false;
    ++mUsedObstacles;
}

// The span starts at the rider's own side position, and each obstacle ahead that reaches it widens it, so obstacles
// that overlap each other, or lie within a metre of the span, chain into one.
void CollisionAvoidBehaviour::BuildBlockingSpan() {
    mNumBlocking = 0;
    bool merged = true;
    // Goes round again after any widening, because an obstacle tested early may touch the span
    // only once a later one has moved its edge. Each obstacle joins once, so the loop ends.
    while (merged && mNumBlocking < mUsedObstacles) {
        merged = false;
        for (int i = 0; i < mUsedObstacles; ++i) {
            Obstacle& obstacle = mObstacles[static_cast<size_t>(i)];
            const Vec3 at = obstacle.mPosition;
            // Ahead means clear of the rider lengthwise, or overlapping but directly in its way;
            // the others alongside are left to the borders.
            const bool ahead =
                at.z > obstacle.mLateralDistance || (at.z > 0.0f && std::abs(at.x) < obstacle.mSize / 2.0f);
            if (obstacle.mWidenDone || !ahead || obstacle.mTimeToReach < 0.0f ||
                obstacle.mTimeToReach >= mMaxTimeToReach)
                continue;
            bool widens = false;
            // From 0, an obstacle between 1 and -1 moves both edges and the span becomes 1 to -1.
            // Another between 3.5 and 1.5 lies half a metre off, so it joins and moves only the
            // left edge, to 3.5.
            if (mSidePosSx < obstacle.mBlockSx && mSidePosSx > obstacle.mBlockDx - SpanJoinDistance) {
                mSidePosSx = obstacle.mBlockSx;
                widens = true;
            }
            if (mSidePosDx < obstacle.mBlockSx + SpanJoinDistance && mSidePosDx > obstacle.mBlockDx) {
                mSidePosDx = obstacle.mBlockDx;
                widens = true;
            }
            if (!widens)
                continue;
            mConsideredObstacles[static_cast<size_t>(i)] = obstacle.mWidenDone = true;
            // Both distances come from the same obstacle, the nearest one in the span.
            if (obstacle.mDistance - mObstacleDistanceOffset < mTargetDistance) {
                mTargetDistance = obstacle.mDistance - mObstacleDistanceOffset;
                mTargetSpatialDistance = at.z;
            }
            // The slowest speed and the shortest time may belong to different riders, so the
            // braking is decided by the worst of each.
            mSpeedLimiter = std::min(mSpeedLimiter, obstacle.mSpeed * MathUtils::MS_TO_KMH);
            mMinTimeToReach = std::min(mMinTimeToReach, std::max(obstacle.mTimeToReach, 0.0f));
            ++mNumBlocking;
            merged = true;
        }
    }
}

void CollisionAvoidBehaviour::ComputeLateralBorders(float safetyMargin) {
    const SplinePoint& here = Follower().CurrentPoint();
    // Held at 0, so that a margin wider than the room left cannot push a border across the spline:
    // 0.5 metres of room with a margin of 1 gives 0.
    mSplineBorderSx = std::max(0.0f, here.LeftBorderDistance() - safetyMargin);
    mSplineBorderDx = -std::max(0.0f, here.RightBorderDistance() - safetyMargin);
    mForwardVehiclesBorderSx = mBackwardsVehiclesBorderSx = mSplineBorderSx;
    mForwardVehiclesBorderDx = mBackwardsVehiclesBorderDx = mSplineBorderDx;
    mForwardBorderSxChanged = mForwardBorderDxChanged = mForwardBorderChanged = false;
    mBackwardsBorderSxChanged = mBackwardsBorderDxChanged = mBackwardBorderChanged = false;

    for (int i = 0; i < mUsedObstacles; ++i) {
        const Obstacle& obstacle = mObstacles[static_cast<size_t>(i)];
        mMaxLateralDistance = std::max(mMaxLateralDistance, obstacle.mLateralDistance);
        const float z = obstacle.mPosition.z;
        // Leaves out what the span already holds, and whatever does not overlap the rider
        // lengthwise.
        if (mConsideredObstacles[static_cast<size_t>(i)] || z <= -obstacle.mLateralDistance ||
            z >= obstacle.mLateralDistance)
            continue;
        TakeAlongside(obstacle, z > mLateralObjectsForwardStartDistance ? ForwardBorders() : BackwardBorders());
    }
}

// Writes through the references in the borders, so the members change although the method is
// const. With the rider at 0 and a right border of -4, another from -0.5 to -2.5 moves that border
// to -0.5. A border stops at the opposite one, and a rider centred exactly on this one moves
// neither.
void CollisionAvoidBehaviour::TakeAlongside(const Obstacle& obstacle, Borders borders) const {
    const float centre = (obstacle.mBlockSx + obstacle.mBlockDx) / 2.0f;
    if (obstacle.mBlockSx > borders.Dx && centre < mSidePos) {
        borders.Dx = std::min(obstacle.mBlockSx, borders.Sx);
        borders.DxChanged = borders.Changed = true;
    }
    if (obstacle.mBlockDx < borders.Sx && centre > mSidePos) {
        borders.Sx = std::max(obstacle.mBlockDx, borders.Dx);
        borders.SxChanged = borders.Changed = true;
    }
}

// Takes km/h. When it holds, the caller makes no choice and the side position stays where the
// rider already is, so a fast rider does not change sides in a tight bend.
bool CollisionAvoidBehaviour::CornerKeepsSide(float speed) const {
    return mSplineInfoSensor->MaxCurvature() >= mExternalTargetMaxCurvature && speed >= mExternalTargetMinSpeed;
}

// Picks the edge of the span to pass by, then decides on braking. With both sides free it takes
// the nearer edge, with one blocked normally the free one. The distances are taken from the side
// position at the start of the step, as the chosen one changes on the way.
void CollisionAvoidBehaviour::DecideSideAndBrake(float aiUpdateStep, float sharedTargetSpeed) {
    mLeftBrakeReduction = mRightBrakeReduction = mObstacleBreakAreaDeltaSize;
    // The reduction left standing trims the braking zone on the side the rider leaves by. For a
    // span from 1 to -1 and a reduction of 0.5, going left brakes between -1 and 0.5, so a rider
    // at 0.7 is already free to speed up.
    const auto goLeft = [this] {
        mSidePos = mSidePosSx;
        mRightBrakeReduction = 0.0f;
    };
    const auto goRight = [this] {
        mSidePos = mSidePosDx;
        mLeftBrakeReduction = 0.0f;
    };
    // A side is blocked when passing there would lead beyond the track's border less its margin.
    const bool blockedLeft = mSidePosSx > mSplineBorderSx;
    const bool blockedRight = mSidePosDx < mSplineBorderDx;
    const bool alongside = mTargetSpatialDistance < mMaxLateralDistance;
    const float toLeftEdge = std::abs(mCurrentSidePos - mSidePosSx);
    const float toRightEdge = std::abs(mCurrentSidePos - mSidePosDx);

    if (blockedLeft && blockedRight) {
        // The limiter is in km/h and the speed in m/s; they are compared as they are.
        if (mSpeedLimiter < mSpeed - SpeedMargin)
            mDanger = 3.0f * aiUpdateStep;
        if (mSpeedLimiter < CrawlLimiter) {
            mDanger = 6.0f * aiUpdateStep;
            if (std::abs(mSidePos - mSplineBorderSx) < std::abs(mSidePos - mSplineBorderDx)) {
                mSidePos = mSplineBorderSx - BorderInset;
                mRightBrakeReduction = 0.0f;
            } else {
                mSidePos = mSplineBorderDx + BorderInset;
                mLeftBrakeReduction = 0.0f;
            }
        }
    } else if (blockedLeft) {
        if (alongside && toLeftEdge < toRightEdge)
            goLeft();
        else if (!CornerKeepsSide(mSpeedKmh))
            goRight();
    } else if (blockedRight) {
        if (alongside && toLeftEdge > toRightEdge) {
            mSidePos = mSidePosDx;
            mRightBrakeReduction = 0.0f;
        } else if (!CornerKeepsSide(mSpeedLimiter)) {
            goLeft();
        }
    } else if (toLeftEdge < toRightEdge) {
        goLeft();
    } else {
        goRight();
    }

    if (mSidePos > mSplineBorderSx) {
        mSidePos = mSplineBorderSx;
        mRightBrakeReduction = 0.0f;
    } else if (mSidePos < mSplineBorderDx) {
        mSidePos = mSplineBorderDx;
        mLeftBrakeReduction = 0.0f;
    }
    // After the track's own borders, those of the riders alongside. Should the two have crossed,
    // the outer maximum lets the right one win.
    mSidePos = std::max(std::min(mSidePos, mVehiclesBorderSx), mVehiclesBorderDx);

    const AIConfig& config = mMind->AiConfig();
    const float brakeTime =
        mBreakOnTimeToReach + config.mCollAvoidMinTTRByAggDelta * mMind->AiPsyche().AggressivityDeltaFromMaxValue();
    if (mMinTimeToReach < brakeTime && mSidePosDx + mRightBrakeReduction < mCurrentSidePos &&
        mCurrentSidePos < mSidePosSx - mLeftBrakeReduction) {
        // In km/h: a target of 120 behind a rider at 80 becomes 77, a little slower so that the
        // gap opens again. The configured minimum stands in for a slower limiter, and the target
        // is never raised.
        mTargetInfo.mTargetSpeed =
            std::min(sharedTargetSpeed, std::max(mSpeedLimiter, config.mMinSpeed)) - BrakeSpeedBelowLimiter;
        // From one second upwards the factor is 1; at half a second with an exponent of 2 it is 4.
        mTargetInfo.mTargetSpeedChangeSpeed = std::pow(std::max(1.0f, 1.0f / mMinTimeToReach), mBrakePowFactorByTTR);
        mDanger *= 2.0f;
    }
    mDanger *= 2.0f;
}

// Keeps the target between the borders that riders alongside have moved, measured on the vehicle's spline where the
// target is. A bend ahead narrows the borders further: twice the turn in the limit, once in the correction.
bool CollisionAvoidBehaviour::ClampOnSplineProjection(const Borders& borders) {
    const SplineFollower& follower = Follower();
    const Spline& spline = *follower.MySpline();
    spline.GetNextPointByDistanceInterpolated(follower.CurrentPoint(), mTargetInfo.mTargetPositionDistance,
                                              mLocalClampendSplinePos);
    const SplinePoint& next = spline.GetNextPointSafe(mLocalClampendSplinePos);
    const Vec3 origin = mLocalClampendSplinePos.Position();
    const Quat rotation = Math::LookRotation(next.Position() - origin, Math::Up);
    // Here x grows to the right while the borders grow to the left, which is why they appear
    // negated in the comparisons.
    Vec3 local = Math::Inverse(rotation) * (mTargetInfo.mTargetPosition - origin);

    const SplinePoint& here = follower.CurrentPoint();
    const Vec3 alongHere = Flat(spline.GetNextPoint(here).Position() - here.Position());
    const Vec3 alongTarget = Flat(mNextPointFromTarget.Position() - mTargetPointMedSpline.Position());
    // The cross product of the two flat unit directions is the sine of the turn: a 30 degree bend
    // with a bonus of 2 gives 1 metre. Only a border that a rider has moved is narrowed by it.
    const float turn = std::abs(Math::Cross(alongHere, alongTarget).y) * mLateralBordersBonusByDeltaAngle;
    const float turnSx = borders.SxChanged ? turn : 0.0f;
    const float turnDx = borders.DxChanged ? turn : 0.0f;

    // With a left border of 2 and a turn of 0.5, the target is held at 1 metre to the left while
    // the correction aims at 1.5. Storing the correction lets later steps carry on from here.
    if (local.x < 2.0f * turnSx - borders.Sx) {
        local.x = 2.0f * turnSx - borders.Sx;
        mSidePosCorrection = (borders.Sx - turnSx) - mTargetPointSidePos;
    } else if (local.x > -(borders.Dx + 2.0f * turnDx)) {
        local.x = -(borders.Dx + 2.0f * turnDx);
        mSidePosCorrection = (borders.Dx + turnDx) - mTargetPointSidePos;
    } else {
        return false;
    }
    mTargetInfo.mTargetPosition = rotation * local + origin;
    return true;
}

// Slower than the slowest rider straight ahead, whose place the clamp has just narrowed.
void CollisionAvoidBehaviour::CutSpeedForObstaclesAhead() {
    // Starting from the rider's own target keeps a faster rider ahead from raising it. The cut is
    // taken off even when nobody is straight ahead.
    float speed = mTargetSpeed;
    for (int i = 0; i < mUsedObstacles; ++i) {
        const Obstacle& obstacle = mObstacles[static_cast<size_t>(i)];
        // Narrower than the block itself: a size of 2 with a reduction of 0.55 leaves half a metre
        // to each side.
        if (obstacle.mPosition.z > 0.0f &&
            std::abs(obstacle.mPosition.x) < obstacle.mSize * 0.5f - mObstacleBreakAreaDeltaSize / CutAreaDivisor)
            speed = std::min(speed, obstacle.mSpeed);
    }
    mTargetInfo.mTargetSpeed = speed * MathUtils::MS_TO_KMH - CutSpeedBelowSlowest;
}

void CollisionAvoidBehaviour::DecayCorrection(float aiUpdateStep) {
    // Shrinks at a constant rate whichever side it is on: 0.5 with a factor of 2 and a step of 0.1
    // becomes 0.3. A step larger than what is left ends at 0, so the correction does not swing
    // across.
    const float step = Math::Sign(mSidePosCorrection) * mCorrectionReductionFactor * aiUpdateStep;
    mSidePosCorrection = std::abs(step) > std::abs(mSidePosCorrection) ? 0.0f : mSidePosCorrection - step;
}

} // namespace Orvo::Velmora
