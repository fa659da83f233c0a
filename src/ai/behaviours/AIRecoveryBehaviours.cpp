/*
 * Acts on a stuck rider through its mind: the respawn uses the vehicle's repositioner and raises a
 * flag on the whiteboard, and the ride backwards overwrites the target shared by the behaviours.
 * The other two read a sensor or the wheels and pass the target and their step result on
 * unchanged. What a behaviour needs is declared in OnInit and fetched on enabling, so it may only
 * be stepped while enabled.
 */
#include "ai/behaviours/AIRecoveryBehaviours.h"

#include "ai/mind/AIMind.h"
#include "ai/sensors/AISplineInfoCollectorSensor.h"
#include "race/track/respawn/SplineRepositioner.h"

namespace Orvo::Velmora {
namespace {

/// Metres from the edge of the track at which a respawned bike is put down.
constexpr float RespawnBorderOffset = 0.8f;
/// km/h; below zero, so that the mind rides backwards.
constexpr float GoBackSpeed = -10.0f;

} // namespace

REFLECT(AIRespawnBehaviour, BaseAIBehaviour) {}
REFLECT(AIGoBackBehaviour, BaseAIBehaviour) {}

REFLECT(AIKeepTrjOnTrackBehaviour, BaseAIBehaviour) {
    FIELD(m_splineInfoCollectorID);
    FIELD(mKeepSpeedOnCorrection);
}

REFLECT(AIAvoidSlipBehaviour, BaseAIBehaviour) {
    FIELD(mNoSlipThresold);
    FIELD(mUnderSteerRange);
    FIELD(mOverSteer1Range);
    FIELD(mOverSteer2Range);
    FIELD(mUnderSteerMaxCorrection);
    FIELD(mOverSteer1MaxCorrection);
    FIELD(mOverSteer2MaxCorrection);
    FIELD(mAccelerationReductionFactor);
    FIELD(mBrakeReductionFactor);
}

// Without a repositioner nothing moves, but the respawn still counts as done.
void AIRespawnBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& /*currentTargetInfo*/) {
    if (mRespawned)
        return;
    mRespawned = true;
    if (const Ref<SplineRepositioner> repositioner = mMind->Vehicle()->GetSplineRepositioner())
        repositioner->Reposition(ESplineSide::eNearest, RespawnBorderOffset);
    mMind->AiBoard().SetValueBool(AIConstants::Respawn_Done, true);
}

void AIRespawnBehaviour::OnBehaviourDisabled() {
    // Takes the flag back, so that the next respawn does not count as done before its first step.
    mMind->AiBoard().ResetValue(AIConstants::Respawn_Done);
}

void AIGoBackBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    const Transform& vehicle = mMind->VehicleTransform();
    mTargetInfo.mTargetSpeed = GoBackSpeed;
    mTargetInfo.mTargetPosition = vehicle.Position() + vehicle.Forward();
    // Priority 10 runs before the lower ones, so any of those that is active too starts from this
    // backwards target.
    currentTargetInfo.CopyValues(mTargetInfo);
}

void AIKeepTrjOnTrackBehaviour::OnInit() {
    AddDependency(m_splineInfoCollectorID);
    mAiBhPriority.mExecutionPriority = 3;
}

void AIKeepTrjOnTrackBehaviour::OnBehaviourEnabled() {
    mSpline = mMind->Spline();
    mInfoCollectorSensor = GetSensorById(m_splineInfoCollectorID).As<AISplineInfoCollectorSensor>();
}

// Shared by disabling and resetting. The step reads through the sensor, so it needs another
// enabling first.
void AIKeepTrjOnTrackBehaviour::Forget() {
    mSpline = nullptr;
    mInfoCollectorSensor = nullptr;
    mCurrentPoint.reset();
}

void AIKeepTrjOnTrackBehaviour::AIUpdateSpeedAndPosition(float /*aiUpdateStep*/, AITargetInfo& currentTargetInfo) {
    mTargetInfo.CopyValues(currentTargetInfo);
    const SplinePoint* current = mInfoCollectorSensor->CurrentPoint();
    // A copy, so that the point does not depend on how long the sensor keeps its own; no point
    // gives an empty value.
    mCurrentPoint = current ? std::optional(*current) : std::nullopt;
}

void AIAvoidSlipBehaviour::OnInit() {
    SetMyContributionType(ContributionType::SteerAndThrottleBreak);
    mAiBhPriority.mExecutionPriority = 4;
}

void AIAvoidSlipBehaviour::AIUpdate(float /*aiUpdateStep*/, StepContribution /*previousFrameStepContribution*/,
                                    StepContribution /*contributionFromTargetAndSpeed*/) {}

float AIAvoidSlipBehaviour::WheelsSpeed(bool rear) const {
    const VehicleDataProvider& vehicle = VehicleData();
    // Whole-number division: of four wheels 0 and 1 are front, 2 and 3 rear, and of three the rear
    // gets 1 and 2.
    const int half = vehicle.GetWheelsCount() / 2;
    float sum = 0.0f;
    for (int index = rear ? half : 0; index < (rear ? vehicle.GetWheelsCount() : half); ++index) {
        WheelState state;
        vehicle.GetWheelState(index, state);
        sum += Math::Length(state.linearVelocity);
    }
    return sum / 2.0f;
}

// A wheel in the air is left out of the mean: 0.2 on one wheel and the other airborne gives 0.2,
// not 0.1. Slips of opposite sign cancel out, and with no wheel on the ground the result is 0.
float AIAvoidSlipBehaviour::WheelsSlip(bool rear) const {
    const VehicleDataProvider& vehicle = VehicleData();
    const int half = vehicle.GetWheelsCount() / 2;
    float sum = 0.0f;
    int counted = 0;
    for (int index = rear ? half : 0; index < (rear ? vehicle.GetWheelsCount() : half); ++index) {
        WheelState state;
        if (vehicle.GetWheelState(index, state) && state.valid && state.isGrounded) {
            sum += state.currentSlip.x;
            ++counted;
        }
    }
    return counted > 0 ? sum / static_cast<float>(counted) : 0.0f;
}

} // namespace Orvo::Velmora
