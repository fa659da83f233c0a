/*
 * Drives animator parameters from state callbacks. One behaviour writes its own lists on enter,
 * update and exit. Another keeps a working list of glides, which a third fills through
 * SetParamater when its state is entered; the glides advance only in the interpolator's own
 * update, so targets handed over earlier wait there until it runs. The random trigger stands apart
 * and counts down a wait drawn at each entry.
 */
#include "vehicle/rider/AnimatorParameterBehaviours.h"

#include "platform/math/Random.h"

namespace Orvo::Velmora {

REFLECT(AnimationParameterSetterStateBehaviour::FloatAnimationParameterValue) {
    FIELD(Name);
    FIELD(Value);
}

REFLECT(AnimationParameterSetterStateBehaviour::FloatInterpolateAnimationParameterValue) {
    FIELD(Name);
    FIELD(Value);
    FIELD(DampTime);
}

REFLECT(AnimationParameterInterpolatorStateBehaviour::FloatAnimationParameterValue) {
    FIELD(Name);
    FIELD(Value);
    FIELD(Target);
    FIELD(DampTime);
}

REFLECT(InterpolationAnimationParameterSetterStateBehaviour::FloatAnimationParameterValue) {
    FIELD(Name);
    FIELD(Target);
    FIELD(DampTime);
}

REFLECT(BaseStateMachineBehaviour, StateBehaviour) {}

REFLECT(AnimationParameterSetterStateBehaviour, BaseStateMachineBehaviour) {
    FIELD(EnterParameters);
    FIELD(ExitParameters);
    FIELD(InterpolateParameters);
}

REFLECT(AnimationParameterInterpolatorStateBehaviour, BaseStateMachineBehaviour) {
    FIELD(InterpolateParameters);
}

REFLECT(InterpolationAnimationParameterSetterStateBehaviour, BaseStateMachineBehaviour) {
    FIELD(InterpolateParameters);
}

REFLECT(RandomTimeTrigger, StateBehaviour) {
    FIELD(TriggerName);
    FIELD(TimeRange);
    FIELD(randomTime);
    FIELD(triggered);
}

void AnimationParameterSetterStateBehaviour::OnStateEnter(Platform::Animator& animator) {
    for (const FloatAnimationParameterValue& parameter : EnterParameters)
        animator.SetFloat(parameter.Name, parameter.Value);
}

void AnimationParameterSetterStateBehaviour::OnStateUpdate(Platform::Animator& animator) {
    // This SetFloat also takes a damping time and the elapsed seconds, so the animator moves the
    // value a little each update instead of jumping to it.
    for (const FloatInterpolateAnimationParameterValue& parameter : InterpolateParameters)
        animator.SetFloat(parameter.Name, parameter.Value, parameter.DampTime, animator.UpdateSeconds());
}

void AnimationParameterSetterStateBehaviour::OnStateExit(Platform::Animator& animator) {
    for (const FloatAnimationParameterValue& parameter : ExitParameters)
        animator.SetFloat(parameter.Name, parameter.Value);
}

// The name is the key: a second call for a running glide changes its entry and adds none.
void AnimationParameterInterpolatorStateBehaviour::SetParamater(const std::string& Name, float Target, float DampTime) {
    const auto found = std::ranges::find(InterpolateParameters, Name, &FloatAnimationParameterValue::Name);
    if (found == InterpolateParameters.end()) {
        InterpolateParameters.push_back({.Name = Name, .Value = 0.0f, .Target = Target, .DampTime = DampTime});
    } else {
        found->Target = Target;
        found->DampTime = DampTime;
    }
}

void AnimationParameterInterpolatorStateBehaviour::OnStateUpdate(Platform::Animator& animator) {
    // Runs from the back because an erase shifts the later entries down, and those have been
    // handled already.
    for (size_t i = InterpolateParameters.size(); i-- > 0;) {
        FloatAnimationParameterValue& parameter = InterpolateParameters[i];
        // The share applies to what is left of the way, so the glide slows as it nears its target.
        // From 0 to 1 with DampTime 5 and updates of 0.02 seconds, the share is 0.1 and the values
        // go 0.1, 0.19, 0.271.
        const float value =
            Math::Lerp(parameter.Value, parameter.Target, animator.UpdateSeconds() * parameter.DampTime);
        animator.SetFloat(parameter.Name, value);
        // The animator has just been given the target itself, so dropping the entry leaves the
        // parameter there.
        if (value == parameter.Target)
            InterpolateParameters.erase(InterpolateParameters.begin() + static_cast<std::ptrdiff_t>(i));
        else
            parameter.Value = value;
    }
}

void InterpolationAnimationParameterSetterStateBehaviour::OnStateEnter(Platform::Animator& animator) {
    // The flag is set even when nothing is found, so a failed search is not repeated at later
    // entries.
    if (!std::exchange(m_isLookedUp, true))
        m_interpolator = animator.GetBehaviour<AnimationParameterInterpolatorStateBehaviour>();
    if (!m_interpolator)
        return;
    for (const FloatAnimationParameterValue& parameter : InterpolateParameters)
        m_interpolator->SetParamater(parameter.Name, parameter.Target, parameter.DampTime);
}

// Drawing a new wait and clearing the flag lets each visit fire once.
void RandomTimeTrigger::OnStateEnter(Platform::Animator& /*animator*/) {
    randomTime = Random::Range(TimeRange.x, TimeRange.y);
    triggered = false;
}

void RandomTimeTrigger::OnStateUpdate(Platform::Animator& animator) {
    randomTime -= animator.UpdateSeconds();
    // The wait stays at or below zero for the rest of the visit, so the flag is what stops a
    // second trigger. A wait of 1.5 with updates of 0.5 seconds fires on the third.
    if (randomTime <= 0.0f && !triggered) {
        animator.SetTrigger(TriggerName);
        triggered = true;
    }
}

} // namespace Orvo::Velmora
