/*
 * Gives behaviours their common life cycle: Init ties one to its mind and vehicle data and must
 * come first, then enabling, disabling and resetting set the flag and call a hook. Both updates do
 * nothing unless overridden.
 */
#include "ai/behaviours/BaseAIBehaviour.h"

#include "ai/mind/AIMind.h"

namespace Orvo::Velmora {

REFLECT(StepContribution) {
    FIELD(BrakeValue);
    FIELD(ThrottleValue);
    FIELD(SteerAngle);
    FIELD(ConsiderThrottleValue);
    FIELD(ConsiderBrakeValue);
    FIELD(ConsiderSteerValue);
    FIELD(ForceTargetAndSpeedThrottleTo0);
    FIELD(ForceTargetAndSpeedlBrakeTo0);
    FIELD(ThrottleReductionFactor);
    FIELD(BrakeReductionFactor);
    FIELD(BrakePriority);
}

REFLECT(BaseAIBehaviour, AISensorsListener) {
    FIELD(mCurrentStepResult);
}

void BaseAIBehaviour::Init(AIMind& mind, VehicleDataProvider& vehicleData) {
    mMind = mind;
    mDataProvider = vehicleData;
    // Last, because the hook may already use the mind and the vehicle data.
    OnInit();
}

void BaseAIBehaviour::EnableBehaviour() {
    mEnabled = true;
    OnBehaviourEnabled();
}

void BaseAIBehaviour::DisableBehaviour() {
    // Goes before the hook, which drops the references a derived class keeps itself.
    mSensors.clear();
    mEnabled = false;
    OnBehaviourDisabled();
}

void BaseAIBehaviour::AIUpdate(float, StepContribution, StepContribution) {}

void BaseAIBehaviour::AIUpdateSpeedAndPosition(float, AITargetInfo&) {}

void BaseAIBehaviour::Reset() {
    mSensors.clear();
    mEnabled = false;
    OnBehaviourReset();
}

} // namespace Orvo::Velmora
