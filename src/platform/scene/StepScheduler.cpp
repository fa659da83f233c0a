/*
 * Drives started steps from wait to wait. Start runs a step to its first wait, which parks itself
 * and the innermost coroutine in the run; Resume later advances the runs that are due. Finished
 * runs stay listed until the end of a Resume.
 */
#include "platform/scene/StepScheduler.h"

#include "platform/scene/Component.h"

namespace Platform {

RunningStep::RunningStep(Step<> step, Ref<Component> owner)
    : m_root(std::move(step)), m_owner(owner), m_next(m_root.m_coroutine) {
    // Only the root is given its run here; awaited children copy the pointer from their parent.
    m_root.m_coroutine.promise().Run = this;
}

bool RunningStep::IsOwnedBy(const Component& owner) const {
    return m_owner.Identity() == owner.Identity();
}

bool RunningStep::IsDue(Wait::Moment moment) const {
    if (m_finished || m_executing || m_wait->ResumeAt != moment)
        return false;
    // A frame wait parked in frame 12 is first asked in frame 13.
    return moment != Wait::Moment::Frame || m_parkedInFrame != Time::FrameCount();
}

void RunningStep::Advance() {
    m_executing = true;
    try {
        // IsOver may run a predicate that stops this very step, so m_finished is read after it.
        if ((!m_wait || m_wait->IsOver()) && !m_finished)
            m_next.resume();
        if (m_root.m_coroutine.done()) {
            m_finished = true;
            // Rethrows what the root coroutine stored, for the handler below to log.
            m_root.await_resume();
        }
    } catch (const std::exception& error) {
        m_finished = true;
        Log::Error("A step of {} failed: {}", m_owner ? m_owner->Describe() : "no component", error.what());
    }
    m_executing = false;
    if (m_finished)
        m_root = {};
}

void RunningStep::Park(Wait& wait, std::coroutine_handle<> waiter) {
    m_wait = &wait;
    m_next = waiter;
    m_parkedInFrame = Time::FrameCount();
}

void RunningStep::Stop() {
    m_finished = true;
    // A coroutine must not be destroyed while it runs, so Advance frees the frames afterwards.
    if (!m_executing)
        m_root = {};
}

StepHandle StepScheduler::Start(Step<> step, Ref<Component> owner) {
    if (!step)
        return {};
    const auto run = std::allocate_shared<RunningStep>(RecycledAllocator<RunningStep>(), std::move(step), owner);
    // Listed before its first run, so StopAllOf can already find it.
    m_steps.push_back(run);
    run->Advance();
    return StepHandle(run);
}

void StepScheduler::Resume(Wait::Moment moment) {
    // By index, because a step may start others.
    for (size_t i = 0, count = m_steps.size(); i < count; ++i)
        if (m_steps[i]->IsDue(moment))
            m_steps[i]->Advance();
    std::erase_if(m_steps, [](const auto& run) { return run->IsFinished(); });
}

void StepScheduler::StopAllOf(const Component& owner) {
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (m_steps[i]->IsOwnedBy(owner))
            m_steps[i]->Stop();
}

void StepScheduler::StopAll() {
    for (size_t i = 0; i < m_steps.size(); ++i)
        m_steps[i]->Stop();
}

} // namespace Platform
