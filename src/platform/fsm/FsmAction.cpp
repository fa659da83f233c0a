#include "platform/fsm/FsmAction.h"

namespace Platform {

REFLECT(FsmAction, Object) {}

void FsmAction::Send(const FsmEvent& event) {
    // Once the way out of the state is decided, the state's own actions have no more say.
    if (m_active && m_machine && !m_machine->m_next)
        m_machine->SendEvent(event);
}

void FsmAction::Finish() {
    if (!m_active || !m_machine)
        return;
    m_finished = true;
    m_machine->Settle();
}

void FsmAction::Finish(const FsmEvent& event) {
    if (!m_active || !m_machine)
        return;
    // Finished first: the event may lead back into this very state, whose new visit must not count as finished.
    const auto pin = shared_from_this();
    m_finished = true;
    Send(event);
    if (m_machine)
        m_machine->Settle();
}

} // namespace Platform
