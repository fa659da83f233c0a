/*
 * Adjusts or overrides the speed that a rider is aiming for. Three of the behaviours edit the
 * shared target: one slows for a rider ahead, one matches a chosen rider and one applies a cap.
 * Full throttle only raises a whiteboard flag while enabled, and the forced stop bypasses the
 * target by filling in steering, brake and throttle itself. Velocities are in m/s and target
 * speeds in km/h, so each comparison between them converts first.
 */
#include "ai/behaviours/SpeedBehaviours.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/math/MathUtils.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/math/Format.h"

namespace Orvo::Velmora {
namespace {

constexpr int KeepNextPriority = 8;
constexpr int KeepTargetPriority = 10;
constexpr int SpeedLimitPriority = 10;
constexpr int ForceStopPriority = 0;
// Pedal travel per m/s of speed: 0.3 at 0.5 m/s, easing to nothing as the vehicle comes to rest.
constexpr float ForceStopPerMetrePerSecond = 0.6f;

/// Along the owner's heading, in m/s.
float ForwardSpeedOf(const AIMind& other, const AIMind& owner) {
    // The projection drops sideways motion: a rider doing 20 m/s at 60 degrees to the owner's
    // heading counts as 10, and one coming the other way as negative.
    return Math::Dot(other.Telemetry().GetVelocity(), owner.VehicleTransform().Forward());
}

} // namespace

REFLECT(KeepNextAISpeedBehaviour, BaseAIBehaviour) {
    FIELD(mNearbyVehicleSensorID);
    FIELD(mSplineInfoCollectorID);
    FIELD(mMaxForwardDistanceToCheck);
    FIELD(mMinForwardDistanceToCheck);
    FIELD(mMaxTestZone);
    FIELD(mTestZoneIncreaseAngle);
    FIELD(mOnlyHuman);
}

REFLECT(KeepTargetAISpeedBehaviour, BaseAIBehaviour) {
    FIELD(mTargetId);
    FIELD(mTargetDistanceId);
    FIELD(mUseBoardTarget);
    FIELD(mUseBoardMinDistance);
    FIELD(mKeepMinSpeed);
    FIELD(mKeepMaxSpeed);
    FIELD(mTarget);
    FIELD(mSkipIfDistanceMinThan);
    FIELD(mNearbyVehicleSensorID);
}

REFLECT(AISpeedLimitBehaviour, BaseAIBehaviour) {
    FIELD(MaxAllowedSpeed);
}

REFLECT(AIFullThrottleBehaviour, BaseAIBehaviour) {}

REFLECT(AIForceStopBehaviour, BaseAIBehaviour) {}

void KeepNextAISpeedBehaviour::OnInit() {
    AddDependency(mNearbyVehicleSensorID);
    AddDependency(mSplineInfoCollectorID);
    mAiBhPriority.mExecutionPriority = KeepNextPriority;
}

// The update uses both sensors without a null check, so it may run only after this and before
// DropSensors.
void KeepNextAISpeedBehaviour::OnBehaviourEnabled() {
    mNearbyVehiclesSensor = GetSensorById(mNearbyVehicleSensorID).As<AINearbyVehiclesSensor>();
    mSplineInfoSensor = GetSensorById(mSplineInfoCollectorID).As<AISplineInfoCollectorSensor>();
}

void KeepNextAISpeedBehaviour::DropSensors() {
    mNearbyVehiclesSensor = nullptr;
    mSplineInfoSensor = nullptr;
}

// The zone widens with distance; a rider well off its axis counts as further out by its bearing.
bool KeepNextAISpeedBehaviour::IsInZone(Vec3 local, float searchDistance) const {
    // Comparing squares saves a root; a rider exactly at the search distance is already out.
    if (Math::LengthSquared(local) >= Math::Square(searchDistance))
        return false;
    const Vec3 bearing = Math::Normalized(local);
    // Far ahead, the bearing term nearly doubles the sideways distance. With a base width of 1.5
    // and an angle of 5 degrees, the limit 10 m ahead is about 2.37: a rider 1 m aside counts as
    // 1.99 and is in, one 2 m aside counts as 3.96 and is out.
    return std::abs(local.x) + std::abs(bearing.x) * local.z <
           mMaxTestZone + local.z * std::sin(mTestZoneIncreaseAngle * Math::DegToRad);
}

void KeepNextAISpeedBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    // Cleared before the early return, so that a step without a follower point does not keep the
    // flags of the step before.
    mVehicleInRange = mOverrideMinSpeed = false;
    // Starting from the shared values lets the copy at the end hand back unchanged whatever this
    // behaviour does not touch.
    mTargetInfo.CopyValues(currentTargetInfo);
    if (!mSplineInfoSensor->FollowerPoint())
        return;
    mCurrentRefSpeed = mSplineInfoSensor->ReferenceSpeed();

    // The clamp holds the search distance between its two limits even above the configured maximum
    // speed. With limits of 5 and 25 m, a rider at half that speed looks 15 m ahead.
    const float speedShare =
        Math::Clamp01(VehicleData().GetSpeed() * MathUtils::MS_TO_KMH / mMind->AiConfig().mMaxSpeed);
    const float searchDistance =
        mMinForwardDistanceToCheck + (mMaxForwardDistanceToCheck - mMinForwardDistanceToCheck) * speedShare;
    mDebugDistanceTocheck = searchDistance;

    // Starts at the largest float so that the first rider who qualifies is taken; on a tie the
    // earlier one stays.
    float slowest = Math::MaxFloat;
    const AINearbyVehiclesSensor::VehicleInfos* chosen = nullptr;
    for (const AINearbyVehiclesSensor::VehicleInfos* info : mNearbyVehiclesSensor->MyForwardVehicleInfos()) {
        if (info->mMind == mMind || !IsInZone(info->mLocalPosition, searchDistance))
            continue;
        const float speed = ForwardSpeedOf(*info->mMind, *mMind) * MathUtils::MS_TO_KMH;
        // The slowest rider in the zone is chosen, not the nearest, so a closer but faster one has
        // no effect.
        if (speed < slowest && (!mOnlyHuman || info->mMind->IsHuman())) {
            slowest = speed;
            chosen = info;
            mVehicleInRange = true;
        }
    }
    if (chosen) {
        // Speed and distance are lowered independently and never raised: a chosen rider faster
        // than the target can still shorten the distance, and either change sets the override
        // flag.
        if (slowest < mTargetInfo.mTargetSpeed) {
            mTargetInfo.mTargetSpeed = slowest;
            mOverrideMinSpeed = true;
        }
        if (const float distance = std::sqrt(chosen->mDistanceSqr); distance < mTargetInfo.mTargetSpeedDistance) {
            mTargetInfo.mTargetSpeedDistance = distance;
            mOverrideMinSpeed = true;
        }
    }
    currentTargetInfo.CopyValues(mTargetInfo);
}

void KeepNextAISpeedBehaviour::DrawDebug() const {
    // A negative distance means there is no zone to draw.
    if (mDebugDistanceTocheck < 0.0f)
        return;
    const Transform& frame = GetTransform();
    const float far = mDebugDistanceTocheck;
    // The same widening as in IsInZone but without its bearing term, so the zone actually tested
    // is narrower than the lines drawn.
    const float spread = mMaxTestZone + far * std::sin(mTestZoneIncreaseAngle * Math::DegToRad);
    for (const float side : {-1.0f, 1.0f})
        DebugDraw::Line(frame.TransformPoint(Vec3(side * mMaxTestZone, 0.0f, 0.0f)),
                        frame.TransformPoint(Vec3(side * spread, 0.0f, far)), Color::Yellow);
}

void KeepTargetAISpeedBehaviour::OnInit() {
    AddDependency(mNearbyVehicleSensorID);
    mAiBhPriority.mExecutionPriority = KeepTargetPriority;
}

void KeepTargetAISpeedBehaviour::OnBehaviourEnabled() {
    mNearbyVehiclesSensor = GetSensorById(mNearbyVehicleSensorID).As<AINearbyVehiclesSensor>();
}

Ref<AIMind> KeepTargetAISpeedBehaviour::TargetRider() const {
    if (!mUseBoardTarget)
        return mTarget;
    // An empty entry is no error and yields no target, which makes the update do nothing; an entry
    // of another type throws.
    const Ref<Object> entry = mMind->AiBoard().GetObjectValue(mTargetId);
    const Ref<AIMind> target = entry.As<AIMind>();
    if (entry && !target)
        throw std::runtime_error(Format("AI Behaviour {0}: the whiteboard's {1} is not a rider's mind", mId.ToString(),
                                        mTargetId.ToString()));
    return target;
}

/// Metres; 0 when the rider is not behind.
float KeepTargetAISpeedBehaviour::DistanceBehind(const AIMind& target) const {
    float distance = 0.0f;
    // Only the sensor's backward list is searched, so a target ahead keeps the initial 0.
    for (const AINearbyVehiclesSensor::VehicleInfos* info : mNearbyVehiclesSensor->MyBackwardVehicleInfos())
        if (info->mMind == &target)
            distance = std::sqrt(info->mDistanceSqr);
    return distance;
}

void KeepTargetAISpeedBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    const Ref<AIMind> target = TargetRider();
    const float threshold =
        mUseBoardMinDistance ? mMind->AiBoard().GetFloatValue(mTargetDistanceId) : mSkipIfDistanceMinThan;
    if (!target)
        return;
    // A threshold of 0 or less turns the test off. With 5, a target 8 m behind is matched, one 3 m
    // behind is skipped, and so is one ahead, whose distance reads 0.
    if (threshold > 0.0f && DistanceBehind(*target) < threshold)
        return;

    const float speed = ForwardSpeedOf(*target, *mMind);
    // A rider coming the other way has a negative speed, which is written as 0.
    const float kept = std::max(0.0f, speed) * MathUtils::MS_TO_KMH;
    // This flag only lowers the target speed and the next only raises it; with both set, it ends
    // at the rider's speed. For a rider at 20 m/s, 80 comes down to 72 and 60 goes up to 72.
    if (mKeepMinSpeed && currentTargetInfo.mTargetSpeed > speed * MathUtils::MS_TO_KMH)
        currentTargetInfo.mTargetSpeed = kept;
    if (mKeepMaxSpeed && currentTargetInfo.mTargetSpeed < speed * MathUtils::MS_TO_KMH)
        currentTargetInfo.mTargetSpeed = kept;
}

void AISpeedLimitBehaviour::OnInit() {
    mAiBhPriority.mExecutionPriority = SpeedLimitPriority;
}

void AISpeedLimitBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    // Only ever lowers the speed, and so also bounds the infinite one that the line following
    // gives on a straight.
    currentTargetInfo.mTargetSpeed = std::min(currentTargetInfo.mTargetSpeed, MaxAllowedSpeed);
}

void AIFullThrottleBehaviour::OnBehaviourEnabled() {
    mMind->AiBoard().SetValueBool(AIConstants::Apply_Full_Throttle, true);
}

void AIFullThrottleBehaviour::OnBehaviourDisabled() {
    // Writes false whatever the flag held before enabling; the earlier value is not restored.
    mMind->AiBoard().SetValueBool(AIConstants::Apply_Full_Throttle, false);
}

void AIForceStopBehaviour::OnInit() {
    // The stop works through the pedals that AIUpdate sets, not through a target speed.
    SetMyContributionType(ContributionType::SteerAndThrottleBreak);
    mAiBhPriority.mExecutionPriority = ForceStopPriority;
}

// The mind's blend clamps the sums, so the brake is full from 1.67 m/s on.
void AIForceStopBehaviour::AIUpdate(float /*aiUpdateStep*/, StepContribution /*previousFrameStepContribution*/,
                                    StepContribution /*contributionFromTargetAndSpeed*/) {
    const float speed = VehicleData().GetSpeed();
    StepContribution& result = mCurrentStepResult;
    // Zeroed before the standstill check, so a stopped vehicle does not keep the pedal values of
    // an earlier step.
    result.SteerAngle = result.BrakeValue = result.ThrottleValue = 0.0f;
    if (speed <= 0.0f)
        return;
    // When rolling backwards it is the throttle that works against the motion: at 0.5 m/s it gets
    // 0.3 and the brake stays at 0.
    if (VehicleData().IsMovingBackwards())
        result.ThrottleValue = ForceStopPerMetrePerSecond * speed;
    else
        result.BrakeValue = ForceStopPerMetrePerSecond * speed;
}

} // namespace Orvo::Velmora
