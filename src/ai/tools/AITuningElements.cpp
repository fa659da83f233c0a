/*
 * Links the tuning parameters to the live settings of the rider: the mind's configuration, three
 * input filters, the spline sensor and the avoid-slip behaviour. On waking, an element passes Wake
 * a list of bindings, each a parameter field, an id and a reader of the current setting; Wake
 * creates missing parameters, registers them and, where asked, starts them from the rider's value.
 * OnSetValue goes the other way, from parameters to target, and needs Wake to have run on an
 * enabled element, because it dereferences the parameters. Where two settings must stay in order,
 * the corrected value also goes back into its parameter. The psyche element only takes an id.
 */
#include "ai/tools/AITuningElements.h"

#include "ai/behaviours/AIRecoveryBehaviours.h"
#include "ai/filters/AIInputFilters.h"
#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "ai/tools/AITuningDirector.h"

namespace Orvo::Velmora {
namespace {

/// What an order rule puts between two settings that must not meet.
constexpr float SpeedGap = 0.0001f;
// Keeps the start speed of the throttle and brake filter below its full-effect speed.
constexpr float FilterSpeedGap = 0.001f;
// Separates the spline sensor's distances, and also the two steering clamps of the max-values
// filter.
constexpr float DistanceGap = 0.1f;

/// The min speed below the max, then the max above the min, for the two filters with a speed range. Only applicable
/// parameters move.
void OrderSpeeds(AIFloatTuningParameter& min, AIFloatTuningParameter& max, float currentMin, float currentMax) {
    // A side that does not apply is stood in for by the filter's current setting, so a tuned min
    // is still checked against a max that is not being tuned, and the other way round.
    const bool minApplies = min.EnabledAndSameType();
    const bool maxApplies = max.EnabledAndSameType();
    float lo = minApplies ? min.GetFloat() : currentMin;
    const float hi = maxApplies ? max.GetFloat() : currentMax;
    // With min 30 and max 20, min drops to 19.9999 and max stays at 20. Equal speeds pass both
    // tests untouched.
    if (minApplies && hi < min.GetFloat()) {
        min.SetFloat(hi - SpeedGap);
        // Read back from the parameter, so that the next test works with the value it really
        // holds.
        lo = min.GetFloat();
    }
    // Matters chiefly when the min does not apply and so could not give way above: a fixed min of
    // 25 with a max of 20 lifts the max to 25.0001.
    if (maxApplies && lo > max.GetFloat())
        max.SetFloat(lo + SpeedGap);
}

} // namespace

// The base reflects nothing of its own; mParameters is filled by RegisterParameter when an element
// wakes.
REFLECT(AITuningElement, Component) {}

REFLECT(AIConfigTuningElement, AITuningElement) {
    FIELD(mMind);
    FIELD(mThrottleStepTuningParameter);
    FIELD(mBreakStepTuningParameter);
    FIELD(mMaxThrottleTuningParameter);
    FIELD(mMaxBrakeTuningParameter);
    FIELD(mCurvatureToSpeedFactorTuningParameter);
    FIELD(mTargetToSteerTuningParameter);
    FIELD(mTargetToSteerPowTuningParameter);
}

REFLECT(AISteerToThrotBreakIFTuningElement, AITuningElement) {
    // The filter being tuned. The next two elements use the same field name for filters of other
    // types.
    FIELD(mIf);
    FIELD(mFirstKeyPositionThrottle);
    FIELD(mLastKeyPositionThrottle);
    FIELD(mFirstKeyPositionBreak);
    FIELD(mLastKeyPositionBreak);
    FIELD(mMinSpeedStartFilter);
    FIELD(mSpeedForFullFilter);
}

REFLECT(AIMaxValuesIFTuningElement, AITuningElement) {
    FIELD(mIf);
    FIELD(mMinSpeed);
    FIELD(mMaxSpeed);
    FIELD(mMinSpeedSteerClamp);
    FIELD(mMaxSpeedSteerClamp);
}

REFLECT(AISteerInterpolationTuningElement, AITuningElement) {
    FIELD(mIf);
    FIELD(mMinSpeed);
    FIELD(mMaxSpeed);
    FIELD(mMinSpeedMul);
    FIELD(mMaxSpeedMul);
}

REFLECT(AISplineInfoTuningElement, AITuningElement) {
    FIELD(mCollectorSensor);
    FIELD(mSplineSamplesMinDistanceTuningParameter);
    FIELD(mSplineSamplesMaxDistanceTuningParameter);
    FIELD(mSplineFollowerMinDistanceTuningParameter);
    FIELD(mSplineFollowerMidDistanceTuningParameter);
    FIELD(mSplineFollowerMaxDistanceTuningParameter);
    FIELD(mSplineDeltaByHeightTuningParameter);
}

// Despite the class name, the target is the avoid-slip behaviour.
REFLECT(AIAntiSleepTuningElement, AITuningElement) {
    FIELD(mAvoidSlipBh);
    FIELD(mNoSlipThresoldTuningParameter);
    FIELD(mUnderSteerRangeTuningParameter);
    FIELD(mOverSteer1RangeTuningParameter);
    FIELD(mOverSteer2RangeTuningParameter);
    FIELD(mUnderSteerMaxTuningParameter);
    FIELD(mOverSteer1MaxTuningParameter);
    FIELD(mOverSteer2MaxTuningParameter);
    FIELD(mThrottleReductionTuningParameter);
    FIELD(mBrakeReductionTuningParameter);
}

REFLECT(AIPsycheTuningElement, AITuningElement) {
    FIELD(mMind);
    FIELD(mSkillTuningParameter);
    FIELD(mErrorTuningParameter);
}

// Without a director there is nothing to tune for, so an element left on a rider removes itself.
// It is switched off before it is destroyed, so an OnSetValue that still reaches it returns at
// once.
void AITuningElement::OnEnable() {
    if (AITuningDirector::Instance())
        return;
    SetEnabled(false);
    DestroyComponent();
}

// The parameter must already have its name, since that is the key it is stored under. The
// element's field and mParameters then share the one object, so a value set through either is seen
// by both.
void AITuningElement::RegisterParameter(std::shared_ptr<AITuningParameter> param) {
    param->SetElement(*this);
    // Taken before the call, because the order in which arguments are evaluated is unspecified and
    // param could already be moved from when its name is read.
    const ObjectId name = param->Name();
    mParameters.AddParameter(name, std::move(param));
}

void AITuningElement::Wake(std::string_view className, std::initializer_list<Binding> bindings) {
    // Set before the enabled test, so a disabled element still has its id, though it registers no
    // parameters.
    SetId(ObjectId(className));
    if (!IsEnabled())
        return;
    for (const Binding& binding : bindings) {
        // Param refers to the element's own field, so a parameter created here also fills that
        // field, which OnSetValue dereferences later.
        if (!binding.Param)
            binding.Param = NewParameter();
        binding.Param->SetName(ObjectId(binding.Id));
        RegisterParameter(binding.Param);
    }
    // A second pass, so that every parameter exists and is registered before the first value is
    // set. Read runs only for parameters that ask to start from the rider's setting; the others
    // keep the value they came with.
    for (const Binding& binding : bindings) {
        if (binding.Param->mStartWithTargetParamValue)
            binding.Param->SetFloat(binding.Read());
    }
}

// The mind's configuration.

void AIConfigTuningElement::OnWake() {
    // Looks up the mind when a reader runs, not when the list is built. A disabled element can
    // therefore wake without a mind, as Wake returns before calling any reader.
    const auto config = [this] { return &mMind->mConfig; };
    Wake("AIConfigTuningElement",
         {{mThrottleStepTuningParameter, "ThrottleStep", [=] { return config()->mThrottleStep; }},
          {mBreakStepTuningParameter, "BreakStep", [=] { return config()->mBrakeStep; }},
          {mMaxThrottleTuningParameter, "MaxThrottle", [=] { return config()->mMaxThrottle; }},
          {mMaxBrakeTuningParameter, "MaxBrake", [=] { return config()->mMaxBrake; }},
          {mCurvatureToSpeedFactorTuningParameter, "CurvatureToSpeed", [=] { return config()->mCurvatureToSpeed; }},
          {mTargetToSteerTuningParameter, "TargetToSteer", [=] { return config()->mTargetToSteerFactor; }},
          {mTargetToSteerPowTuningParameter, "TargetToSteerPow", [=] { return config()->mTargetToSteerPow; }}});
}

void AIConfigTuningElement::OnDestroy() {
    Log::Error("OnDestroy AIConfigTuningElment");
}

// Writes through a reference straight into the mind's own configuration, with no separate commit.
// These seven settings have no order rule between them, so the sequence of the calls does not
// matter.
void AIConfigTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AIConfig& config = mMind->mConfig;
    Apply(*mThrottleStepTuningParameter, config.mThrottleStep);
    Apply(*mBreakStepTuningParameter, config.mBrakeStep);
    Apply(*mMaxThrottleTuningParameter, config.mMaxThrottle);
    Apply(*mMaxBrakeTuningParameter, config.mMaxBrake);
    Apply(*mCurvatureToSpeedFactorTuningParameter, config.mCurvatureToSpeed);
    Apply(*mTargetToSteerTuningParameter, config.mTargetToSteerFactor);
    Apply(*mTargetToSteerPowTuningParameter, config.mTargetToSteerPow);
}

// Throttle and brake by steer.

void AISteerToThrotBreakIFTuningElement::OnWake() {
    // The key positions are read through the filter's getters and the two speeds directly from its
    // fields; OnSetValue follows the same split.
    Wake(
        "AISteerToThrotBreakIFTuningElement",
        {{mFirstKeyPositionThrottle, "FirstKeyPositionThrottle", [this] { return mIf->GetThrottleFirstKeyPosition(); }},
         {mLastKeyPositionThrottle, "LastKeyPositionThrottle", [this] { return mIf->GetThrottleLastKeyPosition(); }},
         {mFirstKeyPositionBreak, "FirstKeyPositionBreak", [this] { return mIf->GetBreakFirstKeyPosition(); }},
         {mLastKeyPositionBreak, "LastKeyPositionBreak", [this] { return mIf->GetBreakLastKeyPosition(); }},
         {mMinSpeedStartFilter, "MinSpeedStartFilter", [this] { return mIf->mMinSpeed; }},
         {mSpeedForFullFilter, "SpeedForFullFilter", [this] { return mIf->mFullFilterSpeed; }}});
}

void AISteerToThrotBreakIFTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AIBreakThrottleReductionBySteerInputFilter& filter = *mIf;
    // The filter may correct a pair of keys, so the parameters read back what it made of them.
    if (Applies(*mFirstKeyPositionThrottle) || Applies(*mLastKeyPositionThrottle)) {
        // Both ends go in one call, so the filter can judge them as a pair. An end that does not
        // apply is passed as the filter's current position, and the flags tell the filter which
        // ends are being tuned.
        filter.SetThrottleRange(ValueOr(*mFirstKeyPositionThrottle, filter.GetThrottleFirstKeyPosition()),
                                ValueOr(*mLastKeyPositionThrottle, filter.GetThrottleLastKeyPosition()),
                                Applies(*mFirstKeyPositionThrottle), Applies(*mLastKeyPositionThrottle));
        // Both parameters are refreshed even when only one applies, so the other one follows the
        // filter's current key.
        mFirstKeyPositionThrottle->SetFloat(filter.GetThrottleFirstKeyPosition());
        mLastKeyPositionThrottle->SetFloat(filter.GetThrottleLastKeyPosition());
    }
    if (Applies(*mFirstKeyPositionBreak) || Applies(*mLastKeyPositionBreak)) {
        filter.SetBrakeRange(ValueOr(*mFirstKeyPositionBreak, filter.GetBreakFirstKeyPosition()),
                             ValueOr(*mLastKeyPositionBreak, filter.GetBreakLastKeyPosition()),
                             Applies(*mFirstKeyPositionBreak), Applies(*mLastKeyPositionBreak));
        mFirstKeyPositionBreak->SetFloat(filter.GetBreakFirstKeyPosition());
        mLastKeyPositionBreak->SetFloat(filter.GetBreakLastKeyPosition());
    }
    Apply(*mMinSpeedStartFilter, filter.mMinSpeed);
    Apply(*mSpeedForFullFilter, filter.mFullFilterSpeed);
    // Checked on the filter after both speeds are in, and equal speeds count as crossed. The full
    // speed gives way first if it applies: start 12 and full 10 make full 12.001. If only the
    // start speed applies, it becomes 9.999 instead. If neither applies, the filter keeps its pair
    // as it is.
    if (Applies(*mSpeedForFullFilter) && filter.mMinSpeed >= filter.mFullFilterSpeed) {
        filter.mFullFilterSpeed = filter.mMinSpeed + FilterSpeedGap;
        mSpeedForFullFilter->SetFloat(filter.mFullFilterSpeed);
    } else if (Applies(*mMinSpeedStartFilter) && filter.mMinSpeed >= filter.mFullFilterSpeed) {
        filter.mMinSpeed = filter.mFullFilterSpeed - FilterSpeedGap;
        mMinSpeedStartFilter->SetFloat(filter.mMinSpeed);
    }
}

// The max-values filter.

void AIMaxValuesIFTuningElement::OnWake() {
    Wake("AIMaxValuesIFTuningElement",
         {{mMinSpeed, "MinSpeed", [this] { return mIf->mSteeringDeltaMinSpeed; }},
          {mMaxSpeed, "MaxSpeed", [this] { return mIf->mSteeringDeltaMaxSpeed; }},
          {mMinSpeedSteerClamp, "MinSpeedSteerClamp", [this] { return mIf->mMinSteeringDelta; }},
          {mMaxSpeedSteerClamp, "MaxSpeedSteerClamp", [this] { return mIf->mMaxSteeringDelta; }}});
}

void AIMaxValuesIFTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AIMaxValuesInputFilter& filter = *mIf;
    // Has to come before the Apply calls, because it corrects the parameters and not the filter;
    // run afterwards, it would leave the crossed speeds in the filter.
    OrderSpeeds(*mMinSpeed, *mMaxSpeed, filter.mSteeringDeltaMinSpeed, filter.mSteeringDeltaMaxSpeed);
    Apply(*mMinSpeed, filter.mSteeringDeltaMinSpeed);
    Apply(*mMaxSpeed, filter.mSteeringDeltaMaxSpeed);
    Apply(*mMinSpeedSteerClamp, filter.mMinSteeringDelta);
    Apply(*mMaxSpeedSteerClamp, filter.mMaxSteeringDelta);
    // Here the max clamp gives way without a test of whether its parameter applies: min 0.5 and
    // max 0.4 give a max of 0.6. The parameter takes the same value, so it matches what the filter
    // uses.
    if (filter.mMinSteeringDelta >= filter.mMaxSteeringDelta) {
        filter.mMaxSteeringDelta = filter.mMinSteeringDelta + DistanceGap;
        mMaxSpeedSteerClamp->SetFloat(filter.mMaxSteeringDelta);
    }
}

// The steer interpolation filter.

void AISteerInterpolationTuningElement::OnWake() {
    // These ids keep the m prefix, unlike the MinSpeed and MaxSpeed of the max-values element.
    // Parameters are registered under these ids, so changing one changes the key.
    Wake("AISteerInterpolationTuningElement", {{mMinSpeed, "mMinSpeed", [this] { return mIf->mMinSpeed; }},
                                               {mMaxSpeed, "mMaxSpeed", [this] { return mIf->mMaxSpeed; }},
                                               {mMinSpeedMul, "mMinSpeedMul", [this] { return mIf->mMinSpeedMul; }},
                                               {mMaxSpeedMul, "mMaxSpeedMul", [this] { return mIf->mMaxSpeedMul; }}});
}

void AISteerInterpolationTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AISteerInterpolationInputFilter& filter = *mIf;
    // Only the speeds are kept in order, and before they are applied. The two multipliers may
    // stand either way round, so steering can be scaled up or down as speed grows.
    OrderSpeeds(*mMinSpeed, *mMaxSpeed, filter.mMinSpeed, filter.mMaxSpeed);
    Apply(*mMinSpeed, filter.mMinSpeed);
    Apply(*mMaxSpeed, filter.mMaxSpeed);
    Apply(*mMinSpeedMul, filter.mMinSpeedMul);
    Apply(*mMaxSpeedMul, filter.mMaxSpeedMul);
}

// The spline information sensor.

void AISplineInfoTuningElement::OnWake() {
    // Turns the reference into a plain pointer each time a reader runs, so the sensor is not
    // touched while the list is being built.
    const auto sensor = [this] { return &*mCollectorSensor; };
    Wake("AISplineInfoTuningElement", {{mSplineSamplesMinDistanceTuningParameter, "SamplesMinDistance",
                                        [=] { return sensor()->splineSamplesMinDistance; }},
                                       {mSplineSamplesMaxDistanceTuningParameter, "SamplesMaxDistance",
                                        [=] { return sensor()->splineSamplesMaxDistance; }},
                                       {mSplineFollowerMinDistanceTuningParameter, "FollowerMinDistance",
                                        [=] { return sensor()->splineFollowerMinDistance; }},
                                       {mSplineFollowerMidDistanceTuningParameter, "FollowerMidDistance",
                                        [=] { return sensor()->splineFollowerMidDistance; }},
                                       {mSplineFollowerMaxDistanceTuningParameter, "FollowerMaxDistance",
                                        [=] { return sensor()->splineFollowerMaxDistance; }},
                                       {mSplineDeltaByHeightTuningParameter, "SplineDeltaByHeight",
                                        [=] { return sensor()->splineDeltaHeightToDistanceMul; }}});
}

void AISplineInfoTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AISplineInfoCollectorSensor& sensor = *mCollectorSensor;
    Apply(*mSplineSamplesMinDistanceTuningParameter, sensor.splineSamplesMinDistance);
    Apply(*mSplineSamplesMaxDistanceTuningParameter, sensor.splineSamplesMaxDistance);
    // The sample distances form a pair of their own, separate from the follower distances below.
    // The max yields, even on a tie: 5 and 5 become 5 and 5.1.
    if (sensor.splineSamplesMinDistance >= sensor.splineSamplesMaxDistance) {
        sensor.splineSamplesMaxDistance = sensor.splineSamplesMinDistance + DistanceGap;
        mSplineSamplesMaxDistanceTuningParameter->SetFloat(sensor.splineSamplesMaxDistance);
    }
    // All three follower distances go in before any is compared, so the checks below see the new
    // set and not a mix of new and old values.
    Apply(*mSplineFollowerMinDistanceTuningParameter, sensor.splineFollowerMinDistance);
    Apply(*mSplineFollowerMidDistanceTuningParameter, sensor.splineFollowerMidDistance);
    Apply(*mSplineFollowerMaxDistanceTuningParameter, sensor.splineFollowerMaxDistance);
    Apply(*mSplineDeltaByHeightTuningParameter, sensor.splineDeltaHeightToDistanceMul);
    // The mid is settled before the max, and the order matters. With 10, 8 and 9, mid becomes 10.1
    // here and max then becomes 10.2. Checked the other way round, 8 and 9 would pass and mid
    // would end above max.
    if (sensor.splineFollowerMinDistance >= sensor.splineFollowerMidDistance) {
        sensor.splineFollowerMidDistance = sensor.splineFollowerMinDistance + DistanceGap;
        mSplineFollowerMidDistanceTuningParameter->SetFloat(sensor.splineFollowerMidDistance);
    }
    // Compares against the mid as possibly raised just above, which carries a correction up the
    // chain. The min is never moved, so it anchors the other two.
    if (sensor.splineFollowerMidDistance >= sensor.splineFollowerMaxDistance) {
        sensor.splineFollowerMaxDistance = sensor.splineFollowerMidDistance + DistanceGap;
        mSplineFollowerMaxDistanceTuningParameter->SetFloat(sensor.splineFollowerMaxDistance);
    }
}

// The avoid-slip behaviour.

void AIAntiSleepTuningElement::OnWake() {
    // The ids here are the full field names, and the parameters are registered under them.
    Wake("AIAntiSleepTuningElement", {{mNoSlipThresoldTuningParameter, "mNoSlipThresoldTuningParameter",
                                       [this] { return mAvoidSlipBh->mNoSlipThresold; }},
                                      {mUnderSteerRangeTuningParameter, "mUnderSteerRangeTuningParameter",
                                       [this] { return mAvoidSlipBh->mUnderSteerRange; }},
                                      {mOverSteer1RangeTuningParameter, "mOverSteer1RangeTuningParameter",
                                       [this] { return mAvoidSlipBh->mOverSteer1Range; }},
                                      {mOverSteer2RangeTuningParameter, "mOverSteer2RangeTuningParameter",
                                       [this] { return mAvoidSlipBh->mOverSteer2Range; }},
                                      {mUnderSteerMaxTuningParameter, "mUnderSteerMaxTuningParameter",
                                       [this] { return mAvoidSlipBh->mUnderSteerMaxCorrection; }},
                                      {mOverSteer1MaxTuningParameter, "mOverSteer1MaxTuningParameter",
                                       [this] { return mAvoidSlipBh->mOverSteer1MaxCorrection; }},
                                      {mOverSteer2MaxTuningParameter, "mOverSteer2MaxTuningParameter",
                                       [this] { return mAvoidSlipBh->mOverSteer2MaxCorrection; }},
                                      {mThrottleReductionTuningParameter, "mThrottleReductionTuningParameter",
                                       [this] { return mAvoidSlipBh->mAccelerationReductionFactor; }},
                                      {mBrakeReductionTuningParameter, "mBrakeReductionTuningParameter",
                                       [this] { return mAvoidSlipBh->mBrakeReductionFactor; }}});
}

// Each value goes into the behaviour on its own. No order is imposed between the first and second
// oversteer settings, and nothing is written back to the parameters.
void AIAntiSleepTuningElement::OnSetValue() {
    if (!IsEnabled())
        return;
    AIAvoidSlipBehaviour& behaviour = *mAvoidSlipBh;
    Apply(*mNoSlipThresoldTuningParameter, behaviour.mNoSlipThresold);
    Apply(*mUnderSteerRangeTuningParameter, behaviour.mUnderSteerRange);
    Apply(*mOverSteer1RangeTuningParameter, behaviour.mOverSteer1Range);
    Apply(*mOverSteer2RangeTuningParameter, behaviour.mOverSteer2Range);
    Apply(*mUnderSteerMaxTuningParameter, behaviour.mUnderSteerMaxCorrection);
    Apply(*mOverSteer1MaxTuningParameter, behaviour.mOverSteer1MaxCorrection);
    Apply(*mOverSteer2MaxTuningParameter, behaviour.mOverSteer2MaxCorrection);
    Apply(*mThrottleReductionTuningParameter, behaviour.mAccelerationReductionFactor);
    Apply(*mBrakeReductionTuningParameter, behaviour.mBrakeReductionFactor);
}

// Does not go through Wake, so the skill and error parameters are neither created, named nor
// registered here.
void AIPsycheTuningElement::OnWake() {
    SetId(ObjectId("AIPsycheTuningElement"));
}

} // namespace Orvo::Velmora
