/*
 * Asks listeners of an event whether the renderers should show, then switches each after a delay.
 * The answer is read from the shared data right after the event, so listeners must write it before
 * they return.
 */
#include "render/pipeline/RendererEnabler.h"

#include "platform/animation/animator/Animator.h"

namespace Orvo::Velmora {

REFLECT(RendererEnabler, Component) {
    FIELD(renderers);
    FIELD(animator);
    FIELD(animatorDisableTrigger);
    FIELD(enableDelay);
    FIELD(disableDelay);
    FIELD(shouldEnableRendererEvent);
    FIELD(rootTransform);
    METHOD(UpdateRendererEnabled);
}

const std::vector<Ref<Renderer>>& RendererEnabler::Renderers() {
    // Searches the children only while the list is empty, so renderers added later are not picked
    // up.
    if (renderers.empty())
        renderers = GetComponentsInChildren<Renderer>();
    return renderers;
}

Ref<Platform::Animator> RendererEnabler::Animator() {
    if (!animator)
        animator = GetComponent<Platform::Animator>();
    return animator;
}

void RendererEnabler::UpdateRendererEnabled() {
    shouldEnableRendererEvent.Invoke(Question{rootTransform, data});
    const bool enabled = data->Value;
    // Cancels switches still waiting from an earlier call, which could otherwise undo this one.
    StopAllSteps();
    for (const Ref<Renderer>& renderer : Renderers())
        StartStep(SetRendererEnabled(renderer, enabled, enabled ? enableDelay : disableDelay));
    // The call to Animator() also fills the field used on the next line.
    if (!enabled && Animator())
        animator->SetTrigger(animatorDisableTrigger);
}

Step<> RendererEnabler::SetRendererEnabled(Ref<Renderer> renderer, bool enabled, float delay) {
    co_await WaitSeconds(delay);
    // The renderer may have gone during the wait.
    if (renderer)
        renderer->SetEnabled(enabled);
}

} // namespace Orvo::Velmora
