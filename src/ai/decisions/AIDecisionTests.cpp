/*
 * Judges a rider's state from its telemetry, its place on the track, the sensors and the
 * whiteboard. Tests with a timer add the step's time on each check and clear it when their
 * condition lapses or the decision is enabled. The overtake tests find their sensors on enabling
 * and share the rider to overtake through the whiteboard: one writes it, the other looks for it
 * behind.
 */
#include "ai/decisions/AIDecisionTests.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AINearbyVehiclesSensor.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "core/math/MathUtils.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::Velmora {
namespace {

// The mind must already have a vehicle with a follower, as neither is checked here.
SplineFollower& VehicleFollower(const AIMind& mind) {
    return *mind.Vehicle()->GetSplineFollower();
}

} // namespace

REFLECT(AIElapsedTimeDecisionTest, AIDecisionTest) {
    FIELD(mMaxTime);
}

REFLECT(AIOutOfTrackTest, AIDecisionTest) {
    FIELD(mMaxOutOfTrackTime);
    FIELD(mVehicleHalfSize);
}

REFLECT(AIOverMinSpeedTest, AIDecisionTest) {
    FIELD(mMinSpeed);
}

REFLECT(AIStuckTest, AIDecisionTest) {
    FIELD(mStuckTime);
    FIELD(mStuckMinSpeed);
    FIELD(mOnlyIfThrottleActive);
}

REFLECT(AIRespawnDecisionTest, AIDecisionTest) {
    FIELD(mRespawnTimerResetMinDistance);
    FIELD(mRespawnOnStuckMaxTime);
    FIELD(mForceRespawnAfter);
    FIELD(mForceRespawnMaxTime);
}

REFLECT(AIRespawnDoneDecisionTest, AIDecisionTest) {}

REFLECT(AIStartOnGridTest, AIDecisionTest) {}

REFLECT(AIShouldOvertakeTest, AIDecisionTest) {
    FIELD(mNearbyVehiclesSensorID);
    FIELD(mSplineInfoCollectorSensorID);
    FIELD(mMaxForwardDistanceToCheck);
    FIELD(mDeltaSpeedForOvertakeMul);
    FIELD(mDeltaSpeedVsReferenceSpeedForOvertakeMul);
    FIELD(mOvertakeCheckConeCosAngle);
}

REFLECT(AIOvertakeFinishedTest, AIDecisionTest) {
    FIELD(mNearbyVehicleSensorId);
}

void AIElapsedTimeDecisionTest::OnEnableTest(Sensors /*sensors*/) {
    mTime = 0.0f;
}

bool AIElapsedTimeDecisionTest::OnDoTest(float deltaTime, Sensors /*sensors*/) {
    mTime += deltaTime;
    // Strictly more: a check that lands on exactly 5 s with the default does not hold yet.
    return mTime > mMaxTime;
}

void AIOutOfTrackTest::OnEnableTest(Sensors /*sensors*/) {
    mOutOfTrackTime = 0.0f;
}

void AIOutOfTrackTest::OnReset() {
    mOutOfTrackTime = 0.0f;
}

// The time runs on while the follower has not found its place, so that the test may hold as soon as it has.
bool AIOutOfTrackTest::OnDoTest(float deltaTime, Sensors /*sensors*/) {
    mOutOfTrackTime += deltaTime;
    SplineFollower& follower = VehicleFollower(*mMind);
    if (!follower.HasCurrentPoint())
        return false;
    // One check inside the track clears the count, so only an unbroken stretch outside adds up.
    if (follower.IsInsideSpline(mVehicleHalfSize, 0.0f)) {
        mOutOfTrackTime = 0.0f;
        return false;
    }
    return mOutOfTrackTime > mMaxOutOfTrackTime;
}

void AIOverMinSpeedTest::OnInit() {
    // Converted once, so a later change of mMinSpeed has no effect until the next Init. The
    // default of 50 km/h becomes about 13.9 m/s.
    mMinSpeedMs = mMinSpeed / MathUtils::MS_TO_KMH;
}

bool AIOverMinSpeedTest::OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) {
    return mMind->Telemetry().GetSpeed() > mMinSpeedMs;
}

bool AIStuckTest::OnDoTest(float deltaTime, Sensors /*sensors*/) {
    // A rider that waits with the throttle closed is not stuck. Such a check also clears the
    // count, as does one at or above the minimum speed. With checks 0.25 s apart and the default
    // of 1 s, the fifth in a row is the first to hold.
    const bool trying = !mOnlyIfThrottleActive || mMind->CurrentStepContribution().ThrottleValue > 0.0f;
    if (trying && mMind->Telemetry().GetSpeed() < mStuckMinSpeed) {
        mCurrentTime += deltaTime;
        return mCurrentTime > mStuckTime;
    }
    mCurrentTime = 0.0f;
    return false;
}

void AIRespawnDecisionTest::OnEnableTest(Sensors /*sensors*/) {
    mRespawnTime = mForceRespawnTime = 0.0f;
}

bool AIRespawnDecisionTest::OnDoTest(float deltaTime, Sensors /*sensors*/) {
    mRespawnTime += deltaTime;
    // This count runs from enabling, and moving does not restart it, so it ends the wait even for
    // a rider that is riding on.
    if (mForceRespawnAfter) {
        mForceRespawnTime += deltaTime;
        if (mForceRespawnTime >= mForceRespawnMaxTime)
            return true;
    }
    const Vec3 position = mMind->VehicleTransform().Position();
    // The old position is renewed on each check, so this is the distance since the last check, not
    // since the count began. With checks 0.1 s apart, the default 0.1 m amounts to a speed of 1
    // m/s.
    if (Math::Distance(position, mOldPosition) > mRespawnTimerResetMinDistance)
        mRespawnTime = 0.0f;
    mOldPosition = position;
    return mRespawnTime >= mRespawnOnStuckMaxTime;
}

bool AIRespawnDoneDecisionTest::OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) {
    // The flag is only read here, so the test goes on holding until something else clears it.
    return mMind->AiBoard().GetBoolValue(AIConstants::Respawn_Done);
}

bool AIStartOnGridTest::OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) {
    return mMind->StartType() == AIMind::EStartType::eStartOnGrid;
}

// The decision collects these right after OnInit, and the same ids find the sensors again on
// enabling.
void AIShouldOvertakeTest::OnInit() {
    AddDependency(mNearbyVehiclesSensorID);
    AddDependency(mSplineInfoCollectorSensorID);
}

void AIShouldOvertakeTest::OnEnableTest(Sensors sensors) {
    mNearByVehiclesSensor = FindSensor(sensors, mNearbyVehiclesSensorID).As<AINearbyVehiclesSensor>();
    mSplineInfoCollectorSensor = FindSensor(sensors, mSplineInfoCollectorSensorID).As<AISplineInfoCollectorSensor>();
}

void AIShouldOvertakeTest::DropSensors() {
    mNearByVehiclesSensor = nullptr;
    mSplineInfoCollectorSensor = nullptr;
}

// Only the nearest riders ahead count: the search ends at the first beyond the distance, even if a slower one lies
// further on.
Ref<AIMind> AIShouldOvertakeTest::FindCandidate() const {
    for (const AINearbyVehiclesSensor::VehicleInfos* info : mNearByVehiclesSensor->MyForwardVehicleInfos()) {
        if (info->mMind == mMind)
            continue;
        if (info->mDistanceSqr > Math::Square(mMaxForwardDistanceToCheck))
            return nullptr;
        const bool onTrack = VehicleFollower(*info->mMind).IsInsideSpline(0.0f, 0.0f);
        // The forward part of the unit vector is the cosine of the angle off straight ahead. With
        // the default 0.9, about 26 degrees, a rider 8 m ahead and 3 m aside passes (0.94), and
        // one 4 m aside does not (0.89). A rider outside the cone is passed over and the search
        // goes on.
        if (onTrack && Math::Normalized(info->mLocalPosition).z > mOvertakeCheckConeCosAngle)
            return info->mMind;
    }
    return nullptr;
}

bool AIShouldOvertakeTest::OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) {
    if (!mNearByVehiclesSensor || !mSplineInfoCollectorSensor)
        return false;
    const Ref<AIMind> candidate = FindCandidate();
    if (!candidate)
        return false;

    const Vec3 velocity = candidate->Telemetry().GetVelocity();
    // Turned into the rider's own frame, so that only speed along its own heading counts: a rider
    // crossing its path is slow by this measure, and an oncoming one negative.
    const float targetSpeed = mMind->VehicleTransform().InverseTransformDirection(velocity).z;
    const float ownSpeed = mMind->Telemetry().GetSpeed();
    const float referenceSpeed = mSplineInfoCollectorSensor->ReferenceSpeed();
    // Either margin is enough. At 20 m/s with a factor of 0.2, the first holds for a target below
    // 16 m/s. A factor of 1 asks for a target speed below zero.
    const bool holds = ownSpeed - targetSpeed > ownSpeed * mDeltaSpeedForOvertakeMul ||
                       referenceSpeed - targetSpeed > referenceSpeed * mDeltaSpeedVsReferenceSpeedForOvertakeMul;
    // Written only when the test holds, so the rider named by an earlier check stays on the
    // whiteboard otherwise. An inverted test writes it all the same.
    if (holds)
        mMind->AiBoard().SetValueObject(AIConstants::Overtake_target, candidate);
    return holds;
}

void AIOvertakeFinishedTest::OnEnableTest(Sensors sensors) {
    m_nearByVehiclesSensor = nullptr;
    for (const Ref<AISensor>& sensor : sensors)
        if (sensor->Id() == mNearbyVehicleSensorId)
            m_nearByVehiclesSensor = sensor.As<AINearbyVehiclesSensor>();
}

bool AIOvertakeFinishedTest::OnDoTest(float /*deltaTime*/, Sensors sensors) {
    const AIWhiteBoard& board = mMind->AiBoard();
    // Comes before the sensor checks, so that an overtake whose time has run out ends even without
    // a sensor.
    if (board.GetFloatValue(AIConstants::Overtake_Current_Time) <= 0.0f)
        return true;
    // The sensor must be among those handed in now as well as found on enabling.
    if (!FindSensor(sensors, mNearbyVehicleSensorId) || !m_nearByVehiclesSensor)
        return false;
    const Ref<Object> target = board.GetObjectValue(AIConstants::Overtake_target);
    // The target has to show up in the sensor's list of riders behind. One that has merely left
    // the list ahead does not end the overtake, nor does an empty target; then only the time can.
    return std::ranges::any_of(m_nearByVehiclesSensor->MyBackwardVehicleInfos(),
                               [&](const auto* info) { return target && info->mMind == target; });
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(AIFallRespawnDecisionTest, Velmora::AIDecisionTest) {}

// A vehicle that is not a bike never falls.
bool AIFallRespawnDecisionTest::OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) {
    const auto* bike = dynamic_cast<const VKZBikeVehicleDataProvider*>(&mMind->Telemetry());
    return bike && bike->IsFallen();
}

} // namespace Orvo::VKZ
