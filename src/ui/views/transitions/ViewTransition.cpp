#include "ui/views/transitions/ViewTransition.h"

namespace Orvo::Velmora {

REFLECT(BaseViewTransition, Component) {}
REFLECT(CoroutineViewTransition, BaseViewTransition) {}

void BaseViewTransition::OnDestroy() {
    if (IsExecuting())
        Stop();
}

void CoroutineViewTransition::Execute() {
    if (IsExecuting())
        return;
    OnExecute();
    // One that completes at once may be executed anew by an observer, whose handle must then stay.
    if (const StepHandle routine = StartStep(Transition()); routine.IsRunning())
        m_routine = routine;
}

Step<> CoroutineViewTransition::Transition() {
    co_await DoTransition();
    Complete();
}

void CoroutineViewTransition::Complete() {
    Stop();
    BaseViewTransition::Complete();
}

} // namespace Orvo::Velmora
