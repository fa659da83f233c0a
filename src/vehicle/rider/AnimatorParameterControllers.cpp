/*
 * Connects wired calls and game events to animator parameters. The float and the veto each pass
 * through a shared holder: the component hands it to its calls, then reads back what they wrote.
 */
#include "vehicle/rider/AnimatorParameterControllers.h"

namespace Orvo::Velmora {

REFLECT(AnimatorFloatParameterController, AnimatorController) {
    FIELD(parameter);
    FIELD(valueScale);
    FIELD(valueOffset);
    FIELD(parameterUpdater);
}

REFLECT(AnimatorTriggerController::Validation) {
    FIELD(Event);
}

REFLECT(AnimatorTriggerController, AnimatorController) {
    FIELD(parameter);
    FIELD(triggeringGameEvent);
    FIELD(triggerInvalidationEvent);
}

REFLECT(AnimationEventRelay::EventBinding) {
    FIELD(stringParameter);
    FIELD(callback);
}

REFLECT(AnimationEventRelay, Component) {
    FIELD(bindings);
}

void AnimatorFloatParameterController::OnFrame() {
    if (!animator)
        return;
    parameterUpdater.Invoke(wrappedParameter);
    // The holder keeps its last value when no call writes one. With offset 0.5, scale 2 and a
    // value of 0.25, the parameter gets 1.
    parameter.SetValue(animator, valueOffset + valueScale * wrappedParameter->Value);
}

void AnimatorTriggerController::OnEnable() {
    GameEvent::Register(triggeringGameEvent, this, &AnimatorTriggerController::TriggeringGameEventRaised);
}

// Must name the same event and method as OnEnable to undo that registration.
void AnimatorTriggerController::OnDisable() {
    GameEvent::Unregister(triggeringGameEvent, this, &AnimatorTriggerController::TriggeringGameEventRaised);
}

void AnimatorTriggerController::TriggeringGameEventRaised(GameEvent& gameEvent) {
    if (&gameEvent != triggeringGameEvent.Get() || parameter.name.empty())
        return;
    // The holder outlives each raise, so without this reset one veto would block later raises too.
    triggerInvalidationEventBool->Value = false;
    triggerInvalidationEvent.Invoke(Validation{triggeringGameEvent, triggerInvalidationEventBool});
    if (!triggerInvalidationEventBool->Value)
        parameter.SetTrigger(animator);
}

void AnimationEventRelay::HandleEvent(const std::string& stringParameter) {
    const auto found = std::ranges::find(bindings, stringParameter, &EventBinding::stringParameter);
    // A text with no binding is ignored.
    if (found != bindings.end())
        found->callback.Invoke();
}

} // namespace Orvo::Velmora
