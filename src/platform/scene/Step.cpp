/*
 * Links waits, handles and nested steps to the RunningStep that drives them; a handle holds its
 * run weakly, so a vanished run counts as ended.
 */
#include "platform/scene/Step.h"

#include "platform/scene/StepScheduler.h"
#include "platform/scene/Time.h"

namespace Platform {
namespace {

/// Frame times are rounded floats: without this, a wait of exactly ten frames could take eleven.
constexpr double Slack = 1e-6;

} // namespace

void Wait::Park(RunningStep& run, std::coroutine_handle<> step) {
    run.Park(*this, step);
}

WaitSeconds::WaitSeconds(double seconds) : m_end(Time::PreciseNow() + seconds - Slack) {}

bool WaitSeconds::IsOver() {
    // A NaN end compares false, so such a wait is over when first asked.
    return !(Time::PreciseNow() < m_end);
}

WaitRealSeconds::WaitRealSeconds(double seconds) : m_end(Time::PreciseRealNow() + seconds - Slack) {}

bool WaitRealSeconds::IsOver() {
    return !(Time::PreciseRealNow() < m_end);
}

bool StepHandle::IsRunning() const {
    const std::shared_ptr<RunningStep> run = m_run.lock();
    return run && !run->IsFinished();
}

void StepHandle::Stop() {
    if (const std::shared_ptr<RunningStep> run = m_run.lock())
        run->Stop();
}

std::coroutine_handle<> Detail::StepPromiseBase::Continue(std::coroutine_handle<> next) const noexcept {
    // With no parent, or once stopped, the no-op coroutine hands control back to the resume call
    // in RunningStep::Advance.
    return next && !Run->IsFinished() ? next : std::noop_coroutine();
}

StepHandle StartDetachedStep(Step<> step) {
    return Runtime::Use<StepScheduler>().Start(std::move(step), nullptr);
}

} // namespace Platform
