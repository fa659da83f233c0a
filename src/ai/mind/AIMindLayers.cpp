// How a mind thinks: from sensors to a target, from the target to throttle, brake and steer, and on to the bike.
#include "ai/behaviours/BaseAIBehaviour.h"
#include "ai/decisions/AIDecision.h"
#include "ai/filters/AIInputFilter.h"
#include "ai/input/AIVehicleInputProvider.h"
#include "ai/mind/AIMind.h"
#include "ai/sensors/AISensor.h"
#include "core/math/MathUtils.h"
#include "platform/fsm/StateMachine.h"

#include <algorithm>
#include <array>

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
    mAskedThrottle = fromTarget.ThrottleValue;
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

// Throttle and brake rise from what was last published, and each drops to nothing once the other applies. A filter
// that cuts the throttle by a share each step would cut it again and again from there, so that a cut to half at full
// steer held it at a few hundredths: where the configuration says so, the throttle rises from what the target itself
// asked for the step before, and the filters cut that once.
void AIMind::ConvertTargetPosAndSpeedToStepContribution(float aiDeltaTime, StepContribution& contribution) const {
    contribution.Clear();
    contribution.SteerAngle = SteerTowardsTarget();

    const float speed = m_telemetry->IsMovingBackwards() ? -SpeedKmh() : SpeedKmh();
    const float shortfall = mTargetInfo.mTargetSpeed - speed;
    if (shortfall > 0.0f) {
        const float cap =
            Ramp(shortfall, mConfig.mDeltaSpeedNoThrottle, mConfig.mDeltaSpeedFulThrottleStep) * mConfig.mMaxThrottle;
        const float from = mConfig.mThrottleRampsFromItsOwn ? mAskedThrottle : mLastFrameResult.ThrottleValue;
        contribution.ThrottleValue = Math::Clamp(from + mConfig.mThrottleStep * aiDeltaTime, 0.0f, cap);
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
    const Vec3 toTarget = mTargetInfo.mTargetPosition - mVehicleTransform->Position();
    const Vec3 travel = Math::Normalized(m_telemetry->GetVelocity());
    const float sine = Math::Cross(travel, Math::Normalized(toTarget)).y;
    const bool behind = Math::Dot(travel, toTarget) < 0.0f;
    const float deviation = behind ? 1.0f : std::abs(sine);
    const float demand = Math::Clamp01(RightAngle / m_telemetry->GetMaxSteerAngle() * deviation);
    const float aimed = Math::Clamp(Math::Sign(sine) * mConfig.mTargetToSteerCurve.Evaluate(demand), -1.0f, 1.0f);
    const float share = Ramp(SpeedKmh(), mConfig.mLineCurveSteerFromSpeed, mConfig.mLineCurveSteerFullSpeed);
    if (behind || share <= 0.0f || !FollowsTheLinesCurve())
        return aimed;
    const float followed = SteerForCurvature(ShapeOfTheLine().Pursued(sine, Math::Length(toTarget)));
    return Math::Lerp(aimed, followed, share);
}

// What the bike holds, from its own data where it has some, else from the configuration.
const Curve& AIMind::GripBySpeed() const {
    const Curve* own = m_telemetry->GetGripBySpeed();
    return own ? *own : mConfig.mGripBySpeed;
}

// Where the configuration knows what the bike holds, the rider steers for the curve of the racing line a moment ahead,
// and the aim at the target adds the curve that would bring the rider to it (2 sin a / d, for a target at the angle a
// and the distance d) less the one that the line itself bends by to there: a rider on the line and along it steers
// exactly into the line's curve, and one off it is brought back as far ahead as the target.
bool AIMind::FollowsTheLinesCurve() const {
    return !GripBySpeed().IsEmpty() && !mConfig.mSteerByShareOfGrip.IsEmpty() && splineFollower &&
           splineFollower->HasCurrentPoint() && splineFollower->MySpline();
}

float AIMind::LineShape::Pursued(float sine, float distance) const {
    return Curvature + (distance > 0.0f ? 2.0f * sine / distance : 0.0f) - ChordCurvature;
}

// In one walk along the line from the mind's own point on it: its signed curvature (positive to the right) over 20 m
// a moment ahead, and the curve of the arc from here to the line's point as far ahead as the target.
AIMind::LineShape AIMind::ShapeOfTheLine() const {
    constexpr float Chord = 10.0f;
    constexpr int Samples = 4;
    const float preview = std::max(m_telemetry->GetSpeed() * mConfig.mSteerPreviewTime, Chord);
    const float ahead = mTargetInfo.mTargetPositionDistance;
    const std::array<float, Samples> metres{preview - Chord, preview, preview + Chord, std::max(ahead, 0.0f)};
    std::array<int, Samples> order{0, 1, 2, 3};
    std::ranges::sort(order, {}, [&](int i) { return metres[static_cast<size_t>(i)]; });

    const Velmora::Spline& line = *splineFollower->MySpline();
    const SplinePoint& here = splineFollower->CurrentPoint();
    std::array<Vec3, Samples> places;
    const SplinePoint* segment = &here;
    float start = 0.0f; ///< How far along the segment starts.
    int left = line.PointsCount();
    for (const int i : order) {
        const float wanted = metres[static_cast<size_t>(i)];
        while (left-- > 0 && start + segment->DistanceToNext() <= wanted) {
            start += segment->DistanceToNext();
            segment = &line.GetNextPoint(*segment);
        }
        const float length = segment->DistanceToNext();
        const float t = length > 0.0f ? Math::Clamp01((wanted - start) / length) : 0.0f;
        places[static_cast<size_t>(i)] = Math::Lerp(segment->Position(), line.GetNextPoint(*segment).Position(), t);
    }

    LineShape shape;
    const Vec3 in = places[1] - places[0];
    const Vec3 out = places[2] - places[1];
    const float length = 0.5f * (Math::Length(in) + Math::Length(out));
    if (length > 0.0f)
        shape.Curvature = Math::Cross(Math::Normalized(in), Math::Normalized(out)).y / length;
    const Vec3 chord = places[3] - here.Position();
    const float distance = Math::Length(chord);
    const Vec3 tangent = here.Tangent();
    if (ahead > 0.0f && distance > 0.0f && Math::Length(tangent) > 0.0f)
        shape.ChordCurvature = 2.0f * Math::Cross(Math::Normalized(tangent), chord / distance).y / distance;
    return shape;
}

float AIMind::SteerForCurvature(float curvature) const {
    constexpr float Gravity = 9.81f;
    const float speed = m_telemetry->GetSpeed();
    const float grip = GripBySpeed().Evaluate(speed * MathUtils::MS_TO_KMH);
    if (grip <= 0.0f)
        return 0.0f;
    const float share = speed * speed * std::abs(curvature) / Gravity / grip;
    return Math::Clamp(Math::Sign(curvature) * mConfig.mSteerByShareOfGrip.Evaluate(share), -1.0f, 1.0f);
}

void AIMind::UpdateControlLayerAI(float /*aiUpdateStep*/) {
    mCurrentFrameResult.CopyValues(mCurrentTacticalFrameResult);
    mLastFrameResult.CopyValues(mCurrentFrameResult);
    mInputProvider->SetInputState(mCurrentFrameResult);
}

} // namespace Orvo::Velmora
