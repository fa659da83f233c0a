/*
 * Moves a component through its life by comparing what should be with flags that record what has
 * already happened. FollowActivity is the centre: it wakes the component if due, then calls
 * OnEnable or OnDisable only when the running state changes, so repeated calls do no harm.
 * ShutDown goes through it too, and DestroyNow detaches the component afterwards.
 */
#include "platform/scene/Component.h"

#include "platform/scene/HookLists.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/StepScheduler.h"

namespace Platform {

REFLECT(Component, Object) {
    METHOD(SetEnabled);
}

std::string Component::Describe() const {
    return fmt::format("{} ({})", m_owner ? m_owner->Path() : "a destroyed object", TypeName(typeid(*this)));
}

void Component::SetEnabled(bool enabled) {
    if (enabled != std::exchange(m_enabled, enabled))
        FollowActivity();
}

void Component::DestroyComponent() {
    if (m_owner)
        Runtime::Use<SceneList>().Doom(*this);
}

StepHandle Component::StartStep(Step<> step) {
    if (m_shutDown || !m_owner || !m_owner->IsActive()) {
        // A doomed object or a runtime that is shutting down gets an empty handle without a
        // warning.
        if (m_owner && !m_owner->IsDoomed() && !Runtime::Current().IsShuttingDown())
            Log::Warning("{} cannot start a step: its object is inactive", Describe());
        return {};
    }
    // Set before Start, which runs the step to its first wait, so that a StopAllSteps from within
    // the step already sees it.
    m_hasSteps = true;
    return Runtime::Use<StepScheduler>().Start(std::move(step), this);
}

StepHandle Component::CallAfter(float seconds, std::function<void()> call) {
    return StartStep([seconds, call = std::move(call)]() -> Step<> {
        co_await WaitSeconds(seconds);
        call();
    });
}

void Component::StopAllSteps() {
    if (std::exchange(m_hasSteps, false))
        Runtime::Use<StepScheduler>().StopAllOf(*this);
}

void Component::CallHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        Log::Error("{}: {}", Describe(), error.what());
    }
}

void Component::WakeIfDue() {
    // The exchange stands last, so m_awake is set only if all else holds, and before OnWake runs,
    // so that a nested call cannot wake it twice.
    if (!m_shutDown && m_owner && m_owner->IsActive() && !std::exchange(m_awake, true))
        CallHook(&Component::OnWake);
}

void Component::FollowActivity() {
    // Waking comes before the state is read: if OnWake disables the component, OnEnable is not
    // called.
    WakeIfDue();
    const bool running = !m_shutDown && IsActiveAndEnabled();
    if (running == std::exchange(m_running, running))
        return;
    if (running)
        Runtime::Use<HookLists>().Admit(*this);
    CallHook(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::ShutDown() {
    if (std::exchange(m_shutDown, true))
        return;
    StopAllSteps();
    // With m_shutDown set, this can no longer wake or enable anything; it only calls OnDisable if
    // the component was running.
    FollowActivity();
    if (m_awake)
        CallHook(&Component::OnDestroy);
}

void Component::DestroyNow() {
    ShutDown();
    if (SceneObject* owner = m_owner.Get()) {
        // Comes before the erase, which drops the owner's shared pointer while this function still
        // uses the object.
        Runtime::Use<SceneList>().Bury(shared_from_this());
        std::erase_if(owner->m_components, [this](const auto& component) { return component.get() == this; });
    }
    m_owner = nullptr;
    Expire();
}

} // namespace Platform
