// Keeps a rider from running into the others. After the line and the speed have been chosen, it turns the riders
// nearby into obstacles, each a span across the track and a time to reach it; chains those in the rider's way into one
// span; picks the side to pass on between the track's edges and the riders alongside; and shifts the target aside by
// a smoothed correction, braking when an obstacle is about to be reached.
//
// Side positions are metres across the track from the vehicle's spline, positive to the LEFT (the opposite of the
// follower's lateral distance). Names ending in Sx are of the left, in Dx of the right. Speeds are km/h where the
// name says Kmh or the value is a target's, and m/s otherwise.
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/data/AICollisionAvoidBhConfigData.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"
#include "race/track/SplinePoint.h"

#include <array>

namespace Orvo::Velmora {

class AISplineInfoCollectorSensor;
class SplineFollower;
class Vehicle;

class CollisionAvoidBehaviour final : public BaseAIBehaviour, public CollisionAvoidPresetValues {
public:
    static constexpr int MAX_VEHICLES = 30;

    /// Another rider as this one sees it in this step.
    struct Obstacle {
        Ref<Velmora::Vehicle> mVehicle;
        Ref<AIMind> mMind;
        Vec3 mPosition;                 ///< In the rider's frame.
        float mSize = 0.0f;             ///< Across the track.
        float mDistance = 0.0f;         ///< As the sensor measures it.
        float mTimeToReach = 0.0f;      ///< Seconds; infinite or negative when it is not being closed on.
        float mDeltaSpeed = 0.0f;       ///< The closing speed.
        float mSpeed = 0.0f;            ///< Along the rider's heading.
        float mDistanceToCenter = 0.0f; ///< Its side position.
        float mBlockSx = 0.0f;
        float mBlockDx = 0.0f;
        bool mWidenDone = false; ///< Already part of the blocking span.
        bool mReallyClose = false;
        float mSinDirectionAngle = 0.0f; ///< Between the two headings, unsigned.
        /// The length that keeps the two apart along the track: half of each, and half the gap.
        float mLateralDistance = 0.0f;
    };

    const Asset<AICollisionAvoidBhConfigData>& CommonConfig() const { return mCommonConfig; }
    /// Applies the preset at once.
    void SetCommonConfig(Asset<AICollisionAvoidBhConfigData> config);
    /// Copies the preset's values over this behaviour's, when there is a preset.
    void SetCurrentConfiguration();

    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;

    /// The sideways shift, in side-position metres, that the rider carries from step to step.
    float SideCorrection() const { return mSidePosCorrection; }

    Asset<AICollisionAvoidBhConfigData> mCommonConfig;
    float mMaxForwardDistanceToCheck = 50.0f; ///< Beyond this, a rider ahead counts only when it is soon reached.
    float mMaxBackwardDistanceToCheck = 10.0f;
    bool mUserReallyCloseObjectsBonus = false; ///< Whether riders close ahead count as closing faster.
    float mReallyCloseObjectsMinValDistance = 10.0f;
    float mReallyCloseObjectsMinValDistanceBySpeedMinSpeed = 60.0f;
    float mReallyCloseObjectsMinValDistanceBySpeed = 1.0f; ///< Metres per km/h above that speed.
    float mReallyCloseObjectsFullValDistance = 10.0f;
    float mReallyCloseObjectsDeltaSpeedBonus = 10.0f; ///< m/s
    float mReallyCloseObjects0BonusSpeed = 30.0f;
    float mReallyCloseObjectsFullBonusSpeed = 60.0f;
    bool mShouldCheckBackwardVehicles = true;
    float mLateralObjectsForwardStartDistance = -1.0f; ///< Riders alongside ahead of this bound the forward borders.
    float mMaxTimeToReach = 10.0f;                     ///< Seconds.
    float mVehicleToVehicleSize = 1.0f;                ///< The gap kept between riders.
    float mObstacleSizeByDeltaSpeed = 1.0f;            ///< Metres of width per m/s that the rider is faster.
    float mObstacleSizeHumanBonus = 1.0f;
    float mObstacleDistanceOffset = 1.0f;
    float mLateralBordersBonusByDeltaAngle = 1.0f; ///< How much a bend ahead narrows the borders.
    float mExternalTargetMaxCurvature = 0.01f;     ///< 1/m: from this a corner ahead keeps the rider on its side.
    float mExternalTargetMinSpeed = 40.0f;
    ObjectId mNearbyVehiclesSensorId;
    ObjectId mSplineInfoSensorId;
    float m_avoidanceSpreadFactor = 1.0f; ///< How much of the correction moves the target: how far riders spread.
    // Stored, and read by nothing.
    float mSteerOrBrakeDecisionFactor = 20.0f;
    float m_ClampBySplinePosCorrection = 3.0f;
    float m_CurvatureThreshold = 0.05f;

private:
    /// A pair of borders, the left above the right, and which of them riders alongside have moved.
    struct Borders {
        float& Sx;
        float& Dx;
        bool& SxChanged;
        bool& DxChanged;
        bool& Changed;
    };

    void OnInit() override;
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override;
    void OnBehaviourReset() override;

    void ClearObstacles();
    void PlaceTargetOnSpline();
    void GatherVehicles();
    float SideCorrectionLimit() const;
    void ComputeReallyCloseValues();
    void CollectObstacles();
    /// forward: the rider's own heading.
    void CollectObstacle(const AINearbyVehiclesSensor::VehicleInfos& info, Vec3 forward);
    void BuildBlockingSpan();
    void ComputeLateralBorders(float safetyMargin);
    void TakeAlongside(const Obstacle& obstacle, Borders borders) const;
    void DecideSideAndBrake(float aiUpdateStep, float sharedTargetSpeed);
    bool CornerKeepsSide(float speed) const;
    /// Whether it moved the target.
    bool ClampOnSplineProjection(const Borders& borders);
    void CutSpeedForObstaclesAhead();
    void DecayCorrection(float aiUpdateStep);

    SplineFollower& Follower() const;
    Borders ForwardBorders() {
        return {mForwardVehiclesBorderSx, mForwardVehiclesBorderDx, mForwardBorderSxChanged, mForwardBorderDxChanged,
                mForwardBorderChanged};
    }
    Borders BackwardBorders() {
        return {mBackwardsVehiclesBorderSx, mBackwardsVehiclesBorderDx, mBackwardsBorderSxChanged,
                mBackwardsBorderDxChanged, mBackwardBorderChanged};
    }

    Ref<AINearbyVehiclesSensor> mNearbyVehiclesSensor;
    Ref<AISplineInfoCollectorSensor> mSplineInfoSensor;
    SplinePoint mTargetPointMedSpline;
    SplinePoint mNextPointFromTarget;
    SplinePoint mLocalClampendSplinePos;
    std::array<Obstacle, MAX_VEHICLES> mObstacles;
    int mUsedObstacles = 0;
    std::array<bool, MAX_VEHICLES> mConsideredObstacles{}; ///< Of the used obstacles: part of the blocking span.
    AINearbyVehiclesSensor::VehicleList mVehicleInfos;

    float mSpeed = 0.0f;
    float mSpeedKmh = 0.0f;
    float mTargetSpeed = 0.0f;
    float mTargetPointSidePos = 0.0f;
    float mSpeedLimiter = 0.0f; ///< km/h: the slowest rider of the blocking span.
    float mSideCorrectionLimit = 0.0f;
    float mReallyCloseDistance = 0.0f;
    float mReallyCloseBonus = 0.0f;
    float mSidePos = 0.0f;   ///< Where the rider is heading.
    float mSidePosSx = 0.0f; ///< The blocking span.
    float mSidePosDx = 0.0f;
    float mCurrentSidePos = 0.0f;
    float mSplineBorderSx = 0.0f;
    float mSplineBorderDx = 0.0f;
    float mForwardVehiclesBorderSx = 0.0f;
    float mForwardVehiclesBorderDx = 0.0f;
    float mBackwardsVehiclesBorderSx = 0.0f;
    float mBackwardsVehiclesBorderDx = 0.0f;
    float mVehiclesBorderSx = 0.0f;
    float mVehiclesBorderDx = 0.0f;
    bool mForwardBorderSxChanged = false;
    bool mForwardBorderDxChanged = false;
    bool mBackwardsBorderSxChanged = false;
    bool mBackwardsBorderDxChanged = false;
    bool mForwardBorderChanged = false;
    bool mBackwardBorderChanged = false;
    float mMaxLateralDistance = 0.0f;
    int mNumBlocking = 0;
    float mMinTimeToReach = 0.0f;
    float mTargetDistance = 0.0f;
    float mTargetSpatialDistance = 0.0f;
    float mDanger = 0.0f; ///< How quickly the correction follows the chosen side.
    float mLeftBrakeReduction = 0.0f;
    float mRightBrakeReduction = 0.0f;
    float mSidePosCorrection = 0.0f;
};

} // namespace Orvo::Velmora
