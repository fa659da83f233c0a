/*
 * Writes an animator's parameters through a cached hash of their name, which Id computes on first
 * use and every setter goes through.
 */
#include "vehicle/rider/AnimatorController.h"

namespace Orvo::Velmora {

REFLECT(AnimatorController::Parameter) {
    FIELD(name);
}

REFLECT(AnimatorController, Component) {
    FIELD(animator);
}

// The hash stays as first computed: a name changed later has no effect until isIdValid is cleared.
int AnimatorController::Parameter::Id() {
    if (!isIdValid) {
        id = ParameterId::HashOf(name);
        isIdValid = true;
    }
    return id;
}

void AnimatorController::Parameter::SetValue(const Ref<Platform::Animator>& animator, bool value) {
    // Without an animator the name is not hashed either.
    if (animator)
        animator->SetBool(Id(), value);
}

void AnimatorController::Parameter::SetValue(const Ref<Platform::Animator>& animator, float value) {
    if (animator)
        animator->SetFloat(Id(), value);
}

void AnimatorController::Parameter::SetValue(const Ref<Platform::Animator>& animator, int value) {
    if (animator)
        animator->SetInteger(Id(), value);
}

void AnimatorController::Parameter::SetTrigger(const Ref<Platform::Animator>& animator) {
    if (animator)
        animator->SetTrigger(Id());
}

} // namespace Orvo::Velmora
