/*
 * Limits steer, throttle and brake by the rider's speed and by how hard it steers. Two of the
 * filters remember their last output and let the steer move only a little way from it, so each
 * needs an instance per rider and a call on every step. The rest depend on the current step alone.
 * The curve helpers at the end serve tuning: they move a curve's inner keys without losing its
 * shape.
 */
#include "ai/filters/AIInputFilters.h"

#include "ai/mind/AIMind.h"

namespace Orvo::Velmora {
namespace {

/// The value, no bigger than the limit, with its sign.
float Capped(float value, float limit) {
    return Math::Sign(value) * std::min(std::abs(value), limit);
}

/// The closest that the tuning tools may put two keys.
constexpr float LeastKeyGap = 0.1f;

} // namespace

REFLECT(AIMaxValuesInputFilter, AIInputFilter) {
    FIELD(mMaxSteering);
    FIELD(mMaxThrottleBreak);
    FIELD(mMinSteeringDelta);
    FIELD(mMaxSteeringDelta);
    FIELD(mSteeringDeltaMinSpeed);
    FIELD(mSteeringDeltaMaxSpeed);
}

REFLECT(AISteerInterpolationInputFilter, AIInputFilter) {
    FIELD(mMinSpeed);
    FIELD(mMaxSpeed);
    FIELD(mMinSpeedMul);
    FIELD(mMaxSpeedMul);
}

REFLECT(AIMaxSteerBySpeedInputFilter, AIInputFilter) {
    FIELD(mMaxSteerAtNoSpeed);
    FIELD(mMaxSteerAtFullSpeed);
}

REFLECT(AIBreakThrottleReductionBySteerInputFilter, AIInputFilter) {
    FIELD(mSteerToReductionFactor);
    FIELD(mMinSpeed);
    FIELD(mFullFilterSpeed);
    FIELD(mSteerToThrottle);
    FIELD(mSteerToBreak);
    FIELD(mOnlyBrake);
}

StepContribution AIMaxValuesInputFilter::ApplyFilter(float /*deltaTime*/, StepContribution step) {
    step.SteerAngle = Capped(step.SteerAngle, mMaxSteering);
    step.ThrottleValue = Capped(step.ThrottleValue, mMaxThrottleBreak);
    const float speedShare = Math::InverseLerp(mSteeringDeltaMinSpeed, mSteeringDeltaMaxSpeed, mMind->SpeedKmh());
    const float change = Math::Lerp(mMinSteeringDelta, mMaxSteeringDelta, speedShare);
    // Measured from the filter's own last output, not from the last request. The change is per
    // call, whatever the step's length: with 0.1, a request that jumps from 0 to 0.8 gives 0.1,
    // then 0.2. It comes after the cap, so a lowered cap is also reached gradually.
    step.SteerAngle = Math::Clamp(step.SteerAngle, mOld.SteerAngle - change, mOld.SteerAngle + change);
    mOld = step;
    return step;
}

StepContribution AISteerInterpolationInputFilter::ApplyFilter(float deltaTime, StepContribution step) {
    const float speedShare = Math::InverseLerp(mMinSpeed, mMaxSpeed, mMind->SpeedKmh());
    const float rate = Math::Lerp(mMinSpeedMul, mMaxSpeedMul, speedShare);
    // The rate is per second: at 2 and a step of 0.1 s, the steer moves by 0.2 at most and stops
    // at the request.
    step.SteerAngle = Math::MoveTowards(mLast.SteerAngle, step.SteerAngle, rate * deltaTime);
    mLast = step;
    return step;
}

StepContribution AIMaxSteerBySpeedInputFilter::ApplyFilter(float /*deltaTime*/, StepContribution step) {
    // At half the top speed, limits of 1 and 0.4 give 0.7. The configured top speed must not be
    // zero.
    const float limit =
        Math::Lerp(mMaxSteerAtNoSpeed, mMaxSteerAtFullSpeed, mMind->SpeedKmh() / mMind->AiConfig().mMaxSpeed);
    step.SteerAngle = Capped(step.SteerAngle, limit);
    return step;
}

StepContribution AIBreakThrottleReductionBySteerInputFilter::ApplyFilter(float /*deltaTime*/, StepContribution step) {
    // With mOnlyBrake set, a throttle of zero or less passes unchanged; otherwise it is scaled
    // like a positive one.
    if (step.ThrottleValue > 0.0f || !mOnlyBrake)
        step.ThrottleValue *= Kept(mSteerToThrottle, step.SteerAngle);
    if (step.BrakeValue > 0.0f)
        step.BrakeValue *= Kept(mSteerToBreak, step.SteerAngle);
    return step;
}

float AIBreakThrottleReductionBySteerInputFilter::Kept(const Curve& curve, float steer) const {
    // The curve is read by the size of the steer, so left and right are treated alike, and it
    // gains weight with speed. Where the curve gives 0.4 and the ramp 0.5, the share kept is 0.7.
    return Math::Lerp(1.0f, curve.Evaluate(std::abs(steer)), Ramp(mMind->SpeedKmh(), mMinSpeed, mFullFilterSpeed));
}

float AIBreakThrottleReductionBySteerInputFilter::FirstKeyPosition(const Curve& curve) {
    // Below four keys the first one is pinned to the start, so 0 is reported, as SetRange would
    // set it.
    return curve.Keys().size() < 4 ? 0.0f : curve.Keys()[1].Time;
}

float AIBreakThrottleReductionBySteerInputFilter::LastKeyPosition(const Curve& curve) {
    const std::vector<CurveKey>& keys = curve.Keys();
    return keys.size() < 3 ? 1.0f : keys[keys.size() - 2].Time;
}

// Of n keys, the first and the last stay where they are once there are enough of them: from 4 keys on for the first
// movable one, from 3 on for the last.
void AIBreakThrottleReductionBySteerInputFilter::SetRange(Curve& curve, float first, float second, bool canChangeFirst,
                                                          bool canChangeSecond) {
    // The second position gives way first: 0.5 and 0.55 become 0.5 and 0.6. Near the end there is
    // no room, so 0.95 and 1 become 0.9 and 1 if the first may move too. If only the first may
    // move, 0.45 and 0.5 become 0.4 and 0.5.
    const bool tooClose = second - LeastKeyGap < first;
    if (tooClose && canChangeSecond) {
        if (first + LeastKeyGap > 1.0f) {
            if (!canChangeFirst)
                return;
            first = 1.0f - LeastKeyGap;
            second = 1.0f;
        } else {
            second = first + LeastKeyGap;
        }
    } else if (tooClose && canChangeFirst) {
        if (second - LeastKeyGap < 0.0f) {
            if (!canChangeSecond)
                return;
            first = 0.0f;
            second = LeastKeyGap;
        } else {
            first = second - LeastKeyGap;
        }
    }

    std::vector<CurveKey> keys = curve.Keys();
    const size_t count = keys.size();
    if (count == 0)
        return;
    const float newFirst = count > 3 ? first : 0.0f;
    const float newLast = count > 2 ? second : 1.0f;
    // Reversed or nearly equal positions can still arrive here when neither may move; the curve is
    // then left as it was.
    if (newLast - newFirst < 0.001f)
        return;
    const size_t firstMovable = count > 3 ? 1 : 0;
    const size_t lastMovable = count > 2 ? count - 2 : count - 1;
    // The old positions have to be read before the keys are overwritten, as the keys between are
    // placed by them.
    const float oldFirst = keys[firstMovable].Time;
    const float oldLast = keys[lastMovable].Time;
    // Keys between keep their relative place. For 0, 0.2, 0.4, 0.6, 1 and a new range of 0.3 to
    // 0.9, the middle key goes to 0.6.
    for (size_t i = firstMovable + 1; i < lastMovable; ++i)
        keys[i].Time = newFirst + (newLast - newFirst) * (keys[i].Time - oldFirst) / (oldLast - oldFirst);
    keys[firstMovable].Time = newFirst;
    keys[lastMovable].Time = newLast;

    // The curve is replaced as a whole, so its wrap mode has to be carried over by hand.
    const Curve::WrapMode wrap = curve.Wrap;
    curve = Curve::FromKeys(std::move(keys));
    curve.Wrap = wrap;
}

} // namespace Orvo::Velmora
