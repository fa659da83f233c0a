/*
 * Three ways to end a transition: when a time has run out, when an animator's state has played
 * through, or when a container's children have all reached a state. The first two are steps that
 * wait frame by frame and complete when they return. The third has no step: it checks on Execute,
 * on a child's change of state and in each frame, and completes through its own Stop.
 */
#include "ui/views/transitions/BasicTransitions.h"

#include "platform/animation/animator/Animator.h"
#include "platform/ui/Canvas.h"

namespace Orvo::Velmora {

REFLECT_ENUM(FadeTransition::UpdateModes, Normal, Unscaled);

REFLECT(FadeTransition, CoroutineViewTransition) {
    FIELD(FadeTime);
    FIELD(CanvasGroup);
    FIELD(AlphaBounds);
    FIELD(UpdateMode);
}

REFLECT(AnimatorViewTransition, CoroutineViewTransition) {
    FIELD(Animator);
    FIELD(State);
}

REFLECT(WaitForChildrenStateViewTransition, BaseViewTransition) {
    FIELD(ChildrenStateToReach);
}

void FadeTransition::OnLoaded() {
    AlphaBounds = {Math::Clamp01(AlphaBounds.x), Math::Clamp01(AlphaBounds.y)};
}

Step<> FadeTransition::DoTransition() {
    // A FadeTime of 0 skips the loop, and with it the division, and goes straight to the end
    // value. The group is tested anew after each wait, since it may be gone by then.
    while (CanvasGroup && ElapsedTime < FadeTime) {
        CanvasGroup->SetAlpha(Math::Lerp(AlphaBounds.x, AlphaBounds.y, ElapsedTime / FadeTime));
        ElapsedTime += UpdateMode == UpdateModes::Unscaled ? Time::UnscaledDelta() : Time::Delta();
        co_await NextFrame();
    }
    // The loop's last value falls short of the end, so the end is set here.
    if (CanvasGroup)
        CanvasGroup->SetAlpha(AlphaBounds.y);
}

Step<> AnimatorViewTransition::DoTransition() {
    if (!Animator)
        co_return;
    Animator->SetEnabled(true);
    Animator->Rebind();
    Animator->Play(State);
    while (Animator && Animator->NormalizedTime() < 1.0f)
        co_await NextFrame();
    if (Animator)
        Animator->SetEnabled(false);
}

void WaitForChildrenStateViewTransition::Execute() {
    Executing = true;
    ContainerController = GetViewController().As<ViewContainerController>();
    if (ContainerController)
        m_observed = ContainerController->ChildrenList();
    for (const auto& child : m_observed)
        if (child)
            child->OnStateChanged.AddOnce(this, &WaitForChildrenStateViewTransition::OnChildrenStateChanged);
    // Children that are already in the state may not change again, so they are checked at once. An
    // empty container completes here.
    OnChildrenStateChanged();
}

/// A child that is destroyed while at rest goes without any change of state.
void WaitForChildrenStateViewTransition::OnFrame() {
    OnChildrenStateChanged();
}

void WaitForChildrenStateViewTransition::OnChildrenStateChanged() {
    // Without the test of Executing, OnFrame would complete an idle transition again and again.
    if (Executing && HaveChildrenArrived())
        Stop();
}

bool WaitForChildrenStateViewTransition::HaveChildrenArrived() const {
    return !ContainerController || std::ranges::all_of(ContainerController->ChildrenList(), [this](const auto& child) {
        return !child || child->State() == ChildrenStateToReach;
    });
}

void WaitForChildrenStateViewTransition::Stop() {
    // The list is emptied and Executing cleared before Complete, so an observer can execute the
    // transition anew.
    for (const auto& child : std::exchange(m_observed, {}))
        if (child)
            child->OnStateChanged.RemoveAll(this);
    Executing = false;
    Complete();
}

} // namespace Orvo::Velmora
