// The tuning of one mind, which its sensors, behaviours and filters read too. Speeds are km/h, distances metres.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Curve.h"

namespace Orvo::Velmora {

struct AIConfig {
    /// From the sine of the angle to the target, times 90 over the bike's steering lock, to the steer.
    Curve mTargetToSteerCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The steer that the racing line's own curve asks for at the bike's speed, to which the aim at the target adds
    // only what puts the rider back on the line. Without keys in either curve the aim alone steers.
    Curve mGripBySpeed;             ///< From km/h to the g that the bike holds at full steer, if it gives none.
    Curve mSteerByShareOfGrip;      ///< From the share of that grip that the line asks for to the steer.
    float mSteerPreviewTime = 0.3f; ///< Seconds: the line's curve is read where the bike will be by then.
    // Between these speeds the steer passes from the aim alone to the line's curve, in km/h.
    float mLineCurveSteerFromSpeed = 0.0f;
    float mLineCurveSteerFullSpeed = 0.0f;
    float mMinSpeed = 20.0f;
    float mMaxSpeed = 200.0f;     ///< The top of the range over which look-ahead distances grow; not a limit.
    float mSafeBorderDist = 0.5f; ///< Kept from the edge of the track while avoiding.

    // Throttle and brake are capped by how far the speed is from its target, and rise to the cap at a fixed rate.
    float mDeltaSpeedNoThrottle = 1.0f;
    float mDeltaSpeedFulThrottleStep = 1.0f;
    float mThrottleStep = 0.05f;           ///< Per second.
    bool mThrottleRampsFromItsOwn = false; ///< From the target's last throttle, not the one sent after the filters.
    float mMaxThrottle = 1.0f;
    float mDeltaSpeedNoBrake = 1.0f;
    float mDeltaSpeedFullBrakeStep = 1.0f;
    float mBrakeStep = 0.02f; ///< Per second.
    float mMaxBrake = 1.0f;

    float mCurvatureToSpeed = 340.0f; ///< The corner speed is the top speed over sqrt(curvature * this).
    float mHorizontalSize = 4.0f;     ///< The width and length of bike and rider.
    float mVerticalSize = 4.0f;

    // What a rider with no skill at all does worse.
    float mSplineSampleAddendaBySkill = 4.0f; ///< Looks further ahead, and so brakes earlier.
    float mSpeedRefBySkillDelta = 20.0f;
    float mCurvatureAddBySkill = 0.5f; ///< The share by which corners seem tighter.
    float mMaxSpeedBySkillDelta = 30.0f;

    // What one unit of error does.
    float mSplineSampleMaxDistanceOffsetByError = 1.0f;
    float mSplineLateralOffsetByError = 1.0f;
    float mCurvatureMaxEvaluationError = 0.1f; ///< 1/m

    // How much more careful a rider with no aggressivity is.
    float mCollAvoidMinTTRByAggDelta = 0.1f; ///< Seconds.
    float mCollAvoidVehicleSizeAddByAggDelta = 0.1f;

    // Stored and tuned, but no step reads them.
    float mTargetToSteerFactor = 1.0f;
    float mTargetToSteerPow = 2.0f;
    float mBreakStepMulByDeltaSpeed = 50.0f;
    float mCollAvoidSafeDistanceAddByAggDelta = 0.1f;
    float mCollAvoidMaxDeltaSideNormToStartAvoidAt0Agg = 0.5f;
};

} // namespace Orvo::Velmora
