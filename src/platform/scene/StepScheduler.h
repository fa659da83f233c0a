// Keeps the started steps and resumes those whose waits are over. Internal to the platform.
#pragma once

#include "platform/reflect/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Step.h"

namespace Platform {

class Component;

/// A started step with the chain of children that it is waiting for.
class RunningStep {
public:
    RunningStep(Step<> step, Ref<Component> owner);

    bool IsFinished() const { return m_finished; }
    bool IsOwnedBy(const Component& owner) const;
    bool IsDue(Wait::Moment moment) const;

    /// Runs on to the next wait, if the present one is over.
    void Advance();
    void Park(Wait& wait, std::coroutine_handle<> waiter);
    void Stop();

private:
    Step<> m_root;
    Ref<Component> m_owner;
    std::coroutine_handle<> m_next; ///< The innermost child.
    Wait* m_wait = nullptr;
    int m_parkedInFrame = 0;
    bool m_executing = false;
    bool m_finished = false;
};

class StepScheduler final : public Service {
public:
    ~StepScheduler() override { StopAll(); }

    StepHandle Start(Step<> step, Ref<Component> owner);
    /// In the order of starting. A step that starts during this call is left for the next.
    void Resume(Wait::Moment moment);
    void StopAllOf(const Component& owner);
    void StopAll();

private:
    std::vector<std::shared_ptr<RunningStep>> m_steps;
};

} // namespace Platform
