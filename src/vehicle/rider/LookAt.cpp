/*
 * Steers the rider's gaze and shakes the head during the animator's IK pass. The look-at fills the
 * animator's look goal from its settings, while the bobble turns the head bone directly.
 */
#include "vehicle/rider/LookAt.h"

#include "platform/math/Random.h"

namespace Orvo::Velmora {

REFLECT(LookAtSettingsData, DataAsset) {
    FIELD(weight);
    FIELD(bodyWeight);
    FIELD(headWeight);
    FIELD(eyesWeight);
    FIELD(clampWeight);
}

REFLECT(LookAtStateBehaviour, BaseStateMachineBehaviour) {
    FIELD(SettingsId);
    FIELD(Settings);
}

REFLECT(HeadBobble, Component) {
    FIELD(Animator);
    FIELD(MaximumAngularShake);
    FIELD(Frequency);
}

void LookAtSettingsData::OnLoaded() {
    // Each weight must be listed here to follow a parameter, as this list is written by hand.
    for (FloatAnimatableProperty* property : {&weight, &bodyWeight, &headWeight, &eyesWeight, &clampWeight})
        property->Init();
}

void LookAtStateBehaviour::OnStateIKPass(Platform::Animator& animator) {
    LookGoal& look = animator.IK().Look;
    // Both the shared holder and the transform inside it may be missing.
    if (!Target || !Target->Value || !Settings) {
        look.Weight = 0.0f;
        return;
    }
    const LookAtSettingsData& settings = *Settings;
    look.Position = Target->Value->Position();
    look.Weight = settings.weight.GetValue(&animator);
    look.BodyWeight = settings.bodyWeight.GetValue(&animator);
    look.HeadWeight = settings.headWeight.GetValue(&animator);
    look.EyesWeight = settings.eyesWeight.GetValue(&animator);
    look.ClampWeight = settings.clampWeight.GetValue(&animator);
}

void HeadBobble::OnWake() {
    // A random seed gives each head its own movement.
    seed = Random::Value();
}

void HeadBobble::OnIKPass() {
    const Ref<Transform> head = Animator ? Animator->Head() : nullptr;
    if (!head)
        return;
    const float t = Time::Now() * Frequency;
    const Vec3 noise(Math::Noise(seed, t), Math::Noise(seed + 1.0f, t), Math::Noise(seed + 2.0f, t));
    // Maps noise from 0..1 to -1..1: 0.75 becomes 0.5, which at a maximum of 2 is 1 degree.
    const Vec3 shake = MaximumAngularShake * (2.0f * noise - 1.0f);
    head->SetLocalRotation(head->LocalRotation() * Math::Euler(shake));
}

} // namespace Orvo::Velmora
