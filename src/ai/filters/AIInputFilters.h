// The filters that limit what a rider's target asks for: how far and how fast the steer may move, and how much throttle
// and brake a rider keeps while it steers. Speeds are the bike's, in km/h; a step is the tactical layer's, in seconds.
#pragma once

#include "ai/filters/AIInputFilter.h"
#include "platform/math/Curve.h"

namespace Orvo::Velmora {

/// Caps the steer and the throttle, and the change of steer from one step to the next, whatever the step's length.
class AIMaxValuesInputFilter final : public AIInputFilter {
public:
    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;

    float MinSteeringDelta() const { return mMinSteeringDelta; }
    void SetMinSteeringDelta(float value) { mMinSteeringDelta = value; }
    float MaxSteeringDelta() const { return mMaxSteeringDelta; }
    void SetMaxSteeringDelta(float value) { mMaxSteeringDelta = value; }
    float SteeringDeltaMinSpeed() const { return mSteeringDeltaMinSpeed; }
    void SetSteeringDeltaMinSpeed(float value) { mSteeringDeltaMinSpeed = value; }
    float SteeringDeltaMaxSpeed() const { return mSteeringDeltaMaxSpeed; }
    void SetSteeringDeltaMaxSpeed(float value) { mSteeringDeltaMaxSpeed = value; }

    float mMaxSteering = 0.95f;
    float mMaxThrottleBreak = 0.1f; ///< Despite the name, the brake is not limited.
    // The most that the steer changes in a step, from the first speed to the second.
    float mMinSteeringDelta = 0.95f;
    float mMaxSteeringDelta = 0.95f;
    float mSteeringDeltaMinSpeed = 0.0f;
    float mSteeringDeltaMaxSpeed = 0.0f;

private:
    StepContribution mOld; ///< The last output.
};

/// Moves the steer towards what is asked at a rate per second that depends on the speed. With no rates it stays at 0.
class AISteerInterpolationInputFilter final : public AIInputFilter {
public:
    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;

    float MinSpeed() const { return mMinSpeed; }
    void SetMinSpeed(float value) { mMinSpeed = value; }
    float MaxSpeed() const { return mMaxSpeed; }
    void SetMaxSpeed(float value) { mMaxSpeed = value; }
    float MinSpeedMul() const { return mMinSpeedMul; }
    void SetMinSpeedMul(float value) { mMinSpeedMul = value; }
    float MaxSpeedMul() const { return mMaxSpeedMul; }
    void SetMaxSpeedMul(float value) { mMaxSpeedMul = value; }

    float mMinSpeed = 0.0f;
    float mMaxSpeed = 0.0f;
    float mMinSpeedMul = 0.0f; ///< Per second, at mMinSpeed and below.
    float mMaxSpeedMul = 0.0f;

private:
    StepContribution mLast; ///< The last output.
};

/// Caps the steer from one limit at rest to another at the mind's top speed.
class AIMaxSteerBySpeedInputFilter final : public AIInputFilter {
public:
    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;

    float mMaxSteerAtNoSpeed = 45.0f;
    float mMaxSteerAtFullSpeed = 10.0f;
};

/// Cuts throttle and brake by curves of the steer, from nothing at one speed to all of it at another. A curve without
/// keys cuts all. The tuning tools move the inner keys of the curves; their first and last keys stay.
class AIBreakThrottleReductionBySteerInputFilter final : public AIInputFilter {
public:
    StepContribution ApplyFilter(float deltaTime, StepContribution step) override;

    // The times of the first and the last key that may move.
    float GetThrottleFirstKeyPosition() const { return FirstKeyPosition(mSteerToThrottle); }
    float GetThrottleLastKeyPosition() const { return LastKeyPosition(mSteerToThrottle); }
    float GetBreakFirstKeyPosition() const { return FirstKeyPosition(mSteerToBreak); }
    float GetBreakLastKeyPosition() const { return LastKeyPosition(mSteerToBreak); }
    /// Keeps the two at least 0.1 apart within 0..1, moving only those that may move, or else changes nothing; the keys
    /// between them keep their places relative to the two.
    void SetThrottleRange(float first, float second, bool canChangeFirst, bool canChangeSecond) {
        SetRange(mSteerToThrottle, first, second, canChangeFirst, canChangeSecond);
    }
    void SetBrakeRange(float first, float second, bool canChangeFirst, bool canChangeSecond) {
        SetRange(mSteerToBreak, first, second, canChangeFirst, canChangeSecond);
    }

    float MinSpeed() const { return mMinSpeed; }
    void SetMinSpeed(float value) { mMinSpeed = value; }
    float FullFilterSpeed() const { return mFullFilterSpeed; }
    void SetFullFilterSpeed(float value) { mFullFilterSpeed = value; }

    float mSteerToReductionFactor = 0.95f; ///< Only stored.
    float mMinSpeed = 0.0f;
    float mFullFilterSpeed = 1.0f;
    Curve mSteerToThrottle; ///< From the size of the steer to the share of throttle that is kept.
    Curve mSteerToBreak;
    bool mOnlyBrake = true; ///< Leaves a throttle of 0 alone.

private:
    float Kept(const Curve& curve, float steer) const;
    static float FirstKeyPosition(const Curve& curve);
    static float LastKeyPosition(const Curve& curve);
    static void SetRange(Curve& curve, float first, float second, bool canChangeFirst, bool canChangeSecond);
};

} // namespace Orvo::Velmora
