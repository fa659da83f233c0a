// How a mind thinks: from sensors to a target, from the target to throttle, brake and steer, and on to the bike.
#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/decisions/AIDecision.h"
#include "ai/filters/AIInputFilter.h"
#include "ai/input/AIVehicleInputProvider.h"
#include "ai/mind/AIMind.h"
#include "ai/sensors/AISensor.h"
#include "platform/fsm/StateMachine.h"

namespace Orvo::Velmora {

void AIMind::UpdateAISensors(float aiUpdateStep) {
    for (const Ref<AISensor>& sensor : mActiveSensors)
        sensor->CollectSensorInfos(aiUpdateStep);
}

void AIMind::UpdateStrategicLayerAI(float aiUpdateStep) {
    mPsyche->MyUpdate(aiUpdateStep);
    const auto holding = std::ranges::find_if(
        mActiveDecisions, [&](const Ref<AIDecision>& decision) { return decision->CheckDecision(aiUpdateStep); });
    if (holding != mActiveDecisions.end())
        mFsm->SendEvent((*holding)->TransitionName());
}

void AIMind::UpdateTacticalLayerAI(float aiUpdateStep) {
    mTargetInfo.Clear();
    for (const Ref<BaseAIBehaviour>& behaviour : mSpeedAndPositionActiveBehaviours)
        behaviour->AIUpdateSpeedAndPosition(aiUpdateStep, mTargetInfo);
    mLastFrameTargetInfo.CopyValues(mTargetInfo);

    StepContribution& fromTarget = mTargetAndSpeedContribution;
    ConvertTargetPosAndSpeedToStepContribution(aiUpdateStep, fromTarget);
    for (const Ref<AIInputFilter>& filter : mActiveInputFilters)
        fromTarget = filter->ApplyFilter(aiUpdateStep, fromTarget);

    std::ranges::sort(mSteerAndThrottleBreakActiveBehaviours, mExecPrioritySorter);
    for (const Ref<BaseAIBehaviour>& behaviour : mSteerAndThrottleBreakActiveBehaviours)
        behaviour->AIUpdate(aiUpdateStep, mLastTacticalFrameResult, fromTarget);

    StepContribution& result = mCurrentTacticalFrameResult;
    result.Clear();
    AddBehaviourSteers();
    const Reductions cut = AddBehaviourThrottlesAndBrakes();
    result.BrakeValue = Math::Clamp01(result.BrakeValue + fromTarget.BrakeValue) * (1.0f - cut.Brake);
    result.ThrottleValue = Math::Clamp01(result.ThrottleValue + fromTarget.ThrottleValue) * (1.0f - cut.Throttle);
    result.SteerAngle = Math::Clamp(result.SteerAngle + fromTarget.SteerAngle, -1.0f, 1.0f);
    mLastTacticalFrameResult.CopyValues(result);
}

// A behaviour that steers replaces the target's steer, and shuts out those of lower priority.
void AIMind::AddBehaviourSteers() {
    int priority = 0;
    for (const Ref<BaseAIBehaviour>& behaviour : mSteerAndThrottleBreakActiveBehaviours) {
        if (behaviour->Priority().mSteerPriority < priority)
            break;
        if (const float steer = behaviour->CurrentStepContribution().SteerAngle;
            std::abs(steer) > mSteerMinValueForPriority) {
            mCurrentTacticalFrameResult.SteerAngle += steer;
            priority = behaviour->Priority().mSteerPriority;
        }
    }
    if (priority > 0)
        mTargetAndSpeedContribution.SteerAngle = 0.0f;
}

AIMind::Reductions AIMind::AddBehaviourThrottlesAndBrakes() {
    std::ranges::sort(mSteerAndThrottleBreakActiveBehaviours, std::greater(),
                      [](const Ref<BaseAIBehaviour>& behaviour) { return behaviour->Priority().mThrottlePriority; });
    Reductions cut;
    int priority = 0;
    for (const Ref<BaseAIBehaviour>& behaviour : mSteerAndThrottleBreakActiveBehaviours) {
        if (behaviour->Priority().mThrottlePriority < priority)
            break;
        const StepContribution own = behaviour->CurrentStepContribution();
        cut.Throttle = std::max(cut.Throttle, own.ThrottleReductionFactor);
        cut.Brake = std::max(cut.Brake, own.BrakeReductionFactor);
        if (own.ConsiderBrakeValue)
            mCurrentTacticalFrameResult.BrakeValue += own.BrakeValue;
        if (own.ConsiderThrottleValue)
            mCurrentTacticalFrameResult.ThrottleValue += own.ThrottleValue;
        if (own.ForceTargetAndSpeedlBrakeTo0)
            mTargetAndSpeedContribution.BrakeValue = 0.0f;
        if (own.ForceTargetAndSpeedThrottleTo0)
            mTargetAndSpeedContribution.ThrottleValue = 0.0f;
        if (own.ConsiderBrakeValue || own.ConsiderThrottleValue || own.ForceTargetAndSpeedlBrakeTo0 ||
            own.ForceTargetAndSpeedThrottleTo0)
            priority = behaviour->Priority().mThrottlePriority;
    }
    return cut;
}

// Throttle and brake rise from what was last published, and each drops to nothing once the other applies.
void AIMind::ConvertTargetPosAndSpeedToStepContribution(float aiDeltaTime, StepContribution& contribution) const {
    contribution.Clear();
    contribution.SteerAngle = SteerTowardsTarget();

    const float speed = m_telemetry->IsMovingBackwards() ? -SpeedKmh() : SpeedKmh();
    const float shortfall = mTargetInfo.mTargetSpeed - speed;
    if (shortfall > 0.0f) {
        const float cap =
            Ramp(shortfall, mConfig.mDeltaSpeedNoThrottle, mConfig.mDeltaSpeedFulThrottleStep) * mConfig.mMaxThrottle;
        contribution.ThrottleValue =
            Math::Clamp(mLastFrameResult.ThrottleValue + mConfig.mThrottleStep * aiDeltaTime, 0.0f, cap);
    } else {
        const float urgency = mTargetInfo.mTargetSpeedChangeSpeed;
        const float cap =
            Ramp(-shortfall, mConfig.mDeltaSpeedNoBrake, mConfig.mDeltaSpeedFullBrakeStep) * mConfig.mMaxBrake;
        contribution.BrakeValue =
            Math::Clamp(mLastFrameResult.BrakeValue + mConfig.mBrakeStep * aiDeltaTime * urgency, 0.0f, cap);
        contribution.BrakePriority = urgency;
    }
    if (mWhiteboard.GetBoolValue(AIConstants::Apply_Full_Throttle))
        contribution.ThrottleValue = 1.0f;
}

// Measured from the direction of travel rather than the heading, so that a slide is steered into.
float AIMind::SteerTowardsTarget() const {
    constexpr float RightAngle = 90.0f;
    const Vec3 toTarget = Math::Normalized(mTargetInfo.mTargetPosition - mVehicleTransform->Position());
    const Vec3 travel = Math::Normalized(m_telemetry->GetVelocity());
    const float sine = Math::Cross(travel, toTarget).y;
    const float deviation = Math::Dot(travel, toTarget) < 0.0f ? 1.0f : std::abs(sine);
    const float demand = Math::Clamp01(RightAngle / m_telemetry->GetMaxSteerAngle() * deviation);
    return Math::Clamp(Math::Sign(sine) * mConfig.mTargetToSteerCurve.Evaluate(demand), -1.0f, 1.0f);
}

void AIMind::UpdateControlLayerAI(float /*aiUpdateStep*/) {
    mCurrentFrameResult.CopyValues(mCurrentTacticalFrameResult);
    mLastFrameResult.CopyValues(mCurrentFrameResult);
    mInputProvider->SetInputState(mCurrentFrameResult);
}

} // namespace Orvo::Velmora
