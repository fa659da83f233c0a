/*
 * Pairs each settings weight with its target in one visitor, which both waking and the IK pass run
 * through. Waking copies the weights into the targets; each pass then moves the weights towards
 * the targets before the base pass runs. State behaviours on the animator write new targets and a
 * new step size when their state is entered.
 */
#include "vehicle/rider/RiderAnimatorIK.h"

namespace Orvo::VKZ {

REFLECT(RiderAnimatorIK::IKWeightTargets) {
    FIELD(LeftElbowWeight);
    FIELD(LeftFootPositionWeight);
    FIELD(LeftFootRotationWeight);
    FIELD(LeftHandPositionWeight);
    FIELD(LeftHandRotationWeight);
    FIELD(RightElbowWeight);
    FIELD(RightFootPositionWeight);
    FIELD(RightFootRotationWeight);
    FIELD(RightHandPositionWeight);
    FIELD(RightHandRotationWeight);
}

REFLECT(RiderAnimatorIK, AnimatorIK) {
    FIELD(_WeightTargets);
    FIELD(_InterpolationFactor);
}

REFLECT(RiderAnimatorIKSetWeights, StateBehaviour) {
    FIELD(LeftFootWeight);
    FIELD(RightFootWeight);
    FIELD(LeftHandWeight);
    FIELD(RightHandWeight);
    FIELD(InterpolationFactor);
}

template<class Visit>
void RiderAnimatorIK::ForEachWeight(Visit visit) {
    // Needs settings to be present; both callers test for them first.
    IKSettingsData& settings = *_Settings;
    IKWeightTargets& targets = _WeightTargets;
    // A weight that is missing from this list neither starts from its setting nor glides, even if
    // it has a field in IKWeightTargets.
    visit(settings.LeftElbowWeight, targets.LeftElbowWeight);
    visit(settings.LeftFootPositionWeight, targets.LeftFootPositionWeight);
    visit(settings.LeftFootRotationWeight, targets.LeftFootRotationWeight);
    visit(settings.LeftHandPositionWeight, targets.LeftHandPositionWeight);
    visit(settings.LeftHandRotationWeight, targets.LeftHandRotationWeight);
    visit(settings.RightElbowWeight, targets.RightElbowWeight);
    visit(settings.RightFootPositionWeight, targets.RightFootPositionWeight);
    visit(settings.RightFootRotationWeight, targets.RightFootRotationWeight);
    visit(settings.RightHandPositionWeight, targets.RightHandPositionWeight);
    visit(settings.RightHandRotationWeight, targets.RightHandRotationWeight);
}

void RiderAnimatorIK::OnWake() {
    AnimatorIK::OnWake();
    // With targets equal to the weights, the passes change nothing until a state sets other
    // targets.
    if (_Settings)
        ForEachWeight([](const FloatAnimatableProperty& weight, float& target) { target = weight.Value; });
    // The setters get their IK here; one without it ignores its state's entry.
    if (Animator)
        for (const Ref<RiderAnimatorIKSetWeights>& setter : Animator->GetBehaviours<RiderAnimatorIKSetWeights>())
            setter->IK = *this;
}

// A step per pass, not per second, as the animation states expect.
void RiderAnimatorIK::OnIKPass() {
    if (_Settings)
        ForEachWeight([this](FloatAnimatableProperty& weight, float target) {
            // With a factor of 0.5, a weight of 1 heading for 0 goes 0.5, 0.25, 0.125. The clamp
            // keeps the weight within 0 and 1 whatever the factor or target.
            weight.Value = Math::Clamp01(Math::Lerp(weight.Value, target, _InterpolationFactor));
        });
    // Runs last, so that the base pass finds the weights of this pass and not of the previous one.
    AnimatorIK::OnIKPass();
}

void RiderAnimatorIKSetWeights::OnStateEnter(Platform::Animator& /*animator*/) {
    if (!IK)
        return;
    RiderAnimatorIK::IKWeightTargets& targets = IK->WeightTargets();
    targets.LeftFootPositionWeight = targets.LeftFootRotationWeight = LeftFootWeight;
    targets.RightFootPositionWeight = targets.RightFootRotationWeight = RightFootWeight;
    targets.LeftHandPositionWeight = targets.LeftHandRotationWeight = LeftHandWeight;
    targets.RightHandPositionWeight = targets.RightHandRotationWeight = RightHandWeight;
    // One factor serves all weights, the elbows included, and the state entered last decides it.
    IK->SetInterpolationFactor(InterpolationFactor);
}

} // namespace Orvo::VKZ
