// Rides the racing line. It runs first and writes the whole target, which later behaviours adjust: the spline sensor's
// follower point, moved sideways by an offset from the line, and a speed from the line ahead. The race start holds each
// rider on its own offset through the whiteboard; once it lets go, the offset returns to the line.
//
// Offsets are metres to the right of travel; speeds km/h.
#pragma once

#include "ai/behaviours/BaseAIBehaviour.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class AISplineInfoCollectorSensor;

class FollowSplineBehaviour final : public BaseAIBehaviour {
public:
    enum class MaxSpeedBh {
        eByAngleDifference, ///< Leaves the target speed as it was.
        eBySplineMaxSpeed,  ///< The lowest speed that the line suggests within the sensor's window.
        eBySplineCurvature, ///< From the sharpest curvature within the window, and the rider's skill.
    };

    void AIUpdateSpeedAndPosition(float aiUpdateStep, AITargetInfo& currentTargetInfo) override;
    void DrawDebug() const override;

    float CurrentRefSpeed() const { return mCurrentRefSpeed; }
    float CurrentOffsetOnSpline() const { return mCurrentOffsetOnSpline; }

    ObjectId m_splineInfoCollectorID;
    MaxSpeedBh m_maxSpeedBh = MaxSpeedBh::eBySplineMaxSpeed;
    float mOffsetInterpolationTime = 1.0f;            ///< Seconds from a held offset back to the line.
    float mSplineDirectionLookAheadDistance = 10.0f;  ///< Metres ahead at which the line's direction is taken.
    float curvatureSpeedReductionBySpeedExponent = 2; ///< How the lack of skill costs speed outside the corners.
    float mSafeBorderDistanceOnStart = 1.0f;          ///< Only stored.

private:
    void OnInit() override;
    void OnBehaviourEnabled() override;
    void OnBehaviourDisabled() override { Forget(); }
    void OnBehaviourReset() override { Forget(); }
    void Forget();

    void UpdateOffset(float aiUpdateStep);
    /// Taken a little ahead on the line, so that a kink of the line does not swing the offset.
    Vec3 TrackDirection(const SplinePoint& current) const;
    float SpeedByCurvature(const SplinePoint& follower);

    Asset<Velmora::Spline> mSpline;
    Ref<AISplineInfoCollectorSensor> mInfoCollectorSensor;
    float m_MinCurvature = 0.0f;
    float m_MaxCurvature = 0.0f;
    float TrackBorderDistanceOnStart = 0.0f;
    // The offset from the line. The clock of the return to the line is never set back, so only the first return takes
    // its time.
    float mTargetOffsetOnSpline = 0.0f;
    float mCurrentOffsetOnSpline = 0.0f;
    float initialOffetForInterpolation = 0.0f;
    float currOffsetInterpolationStep = 0.0f;
    float mCurrentRefSpeed = 0.0f;
    Vec3 mDebugDestination;
};

} // namespace Orvo::Velmora
