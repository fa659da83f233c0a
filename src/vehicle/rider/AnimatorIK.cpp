/*
 * Turns weights and target transforms into the animator's IK request. The component and the state
 * behaviour both end in ApplyIK, which reads each weight, as a constant or from the animator, and
 * passes it with its target to Aim or Hint. Weights that follow a parameter need their hash first,
 * which the settings prepare on loading and which a clone receives by copying.
 */
#include "vehicle/rider/AnimatorIK.h"

namespace Orvo::Velmora {

REFLECT(IKTargets) {
    FIELD(RightHand);
    FIELD(LeftHand);
    FIELD(RightFoot);
    FIELD(LeftFoot);
    FIELD(RightElbow);
    FIELD(LeftElbow);
    FIELD(RightKnee);
    FIELD(LeftKnee);
}

// Hash is not described here, so Init has to fill it from the name.
REFLECT(FloatAnimatableProperty) {
    FIELD(isParameter);
    FIELD(Parameter);
    FIELD(Value);
}

REFLECT(IKSettingsData, DataAsset) {
    FIELD(RightHandPositionWeight);
    FIELD(RightHandRotationWeight);
    FIELD(LeftHandPositionWeight);
    FIELD(LeftHandRotationWeight);
    FIELD(RightFootPositionWeight);
    FIELD(RightFootRotationWeight);
    FIELD(LeftFootPositionWeight);
    FIELD(LeftFootRotationWeight);
    FIELD(RightElbowWeight);
    FIELD(LeftElbowWeight);
    FIELD(RightKneeWeight);
    FIELD(LeftKneeWeight);
}

REFLECT(AnimatorIK, Component) {
    FIELD(Animator);
    FIELD(_Settings);
    FIELD(CloneSettings);
    FIELD(_Targets);
}

REFLECT(IKStateBehaviour, StateBehaviour) {
    FIELD(_Settings);
    FIELD(CloneSettings);
    FIELD(_Targets);
}

namespace {

// Without a source the copy does nothing, and the clone keeps its defaults: 1 for hands and feet,
// 0 for elbows and knees.
Asset<IKSettingsData> CloneOf(const IKSettingsData* settings) {
    const Asset<IKSettingsData> clone = MakeAsset<IKSettingsData>();
    clone->CopyFrom(settings);
    return clone;
}

/// Lets go of a goal whose target is missing.
void Aim(LimbGoal& goal, const Ref<Transform>& target, float positionWeight, float rotationWeight) {
    if (!target) {
        goal.PositionWeight = goal.RotationWeight = 0.0f;
        return;
    }
    goal.PositionWeight = positionWeight;
    goal.RotationWeight = rotationWeight;
    goal.Position = target->Position();
    goal.Rotation = target->Rotation();
}

// Touches only the hint, so a limb can lose its hint and keep its goal, or the reverse.
void Hint(LimbGoal& goal, const Ref<Transform>& target, float weight) {
    if (!target) {
        goal.HintWeight = 0.0f;
        return;
    }
    goal.HintWeight = weight;
    goal.Hint = target->Position();
}

} // namespace

void FloatAnimatableProperty::Init() {
    if (isParameter)
        Hash = ParameterId::HashOf(Parameter);
}

// Without an animator even a property that follows a parameter gives its constant.
float FloatAnimatableProperty::GetValue(Platform::Animator* animator) const {
    return animator && isParameter ? animator->GetFloat(Hash) : Value;
}

void IKSettingsData::OnLoaded() {
    for (const FieldRef field : Instance::Of(*this).Fields())
        if (FloatAnimatableProperty* weight = field.As<FloatAnimatableProperty>())
            weight->Init();
}

void IKSettingsData::CopyFrom(const IKSettingsData* inData) {
    if (!inData)
        return;
    // Both lists describe the same class, so index i names the same weight in each.
    const std::vector<FieldRef> from = Instance::Of(*inData).Fields();
    const std::vector<FieldRef> to = Instance::Of(*this).Fields();
    for (size_t i = 0; i < to.size(); ++i)
        if (FloatAnimatableProperty* weight = to[i].As<FloatAnimatableProperty>())
            *weight = *from[i].As<FloatAnimatableProperty>();
}

void ApplyIK(Platform::Animator& animator, const IKSettingsData* settings, const IKTargets* targets) {
    IKRequest& ik = animator.IK();
    LimbGoal* const goals[] = {&ik.RightHand, &ik.LeftHand, &ik.RightFoot, &ik.LeftFoot};
    // The request belongs to the animator, so returning without these zeros would leave the limbs
    // with whatever weights it held.
    if (!settings || !targets) {
        for (LimbGoal* goal : goals)
            goal->PositionWeight = goal->RotationWeight = goal->HintWeight = 0.0f;
        return;
    }
    const IKSettingsData& s = *settings;
    Platform::Animator* const a = &animator;
    // With a constant 1 for position and a parameter reading 0.5 for rotation, the hand gets
    // weights 1 and 0.5.
    Aim(ik.RightHand, targets->RightHand, s.RightHandPositionWeight.GetValue(a), s.RightHandRotationWeight.GetValue(a));
    Aim(ik.LeftHand, targets->LeftHand, s.LeftHandPositionWeight.GetValue(a), s.LeftHandRotationWeight.GetValue(a));
    Aim(ik.RightFoot, targets->RightFoot, s.RightFootPositionWeight.GetValue(a), s.RightFootRotationWeight.GetValue(a));
    Aim(ik.LeftFoot, targets->LeftFoot, s.LeftFootPositionWeight.GetValue(a), s.LeftFootRotationWeight.GetValue(a));
    Hint(ik.RightHand, targets->RightElbow, s.RightElbowWeight.GetValue(a));
    Hint(ik.LeftHand, targets->LeftElbow, s.LeftElbowWeight.GetValue(a));
    Hint(ik.RightFoot, targets->RightKnee, s.RightKneeWeight.GetValue(a));
    Hint(ik.LeftFoot, targets->LeftKnee, s.LeftKneeWeight.GetValue(a));
}

void AnimatorIK::OnWake() {
    // Weights changed on the clone do not reach others that use the same asset.
    if (CloneSettings)
        _Settings = CloneOf(_Settings.Get());
}

void AnimatorIK::OnIKPass() {
    if (Animator)
        ApplyIK(*Animator, _Settings.Get(), &_Targets);
}

void IKStateBehaviour::OnWake() {
    // Without settings the reference stays empty, and ApplyIK then releases the limbs instead of
    // using defaults.
    if (CloneSettings && _Settings)
        _Settings = CloneOf(_Settings.Get());
}

void IKStateBehaviour::OnStateIKPass(Platform::Animator& animator) {
    ApplyIK(animator, _Settings.Get(), &_Targets);
}

} // namespace Orvo::Velmora
