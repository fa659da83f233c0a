// The HUD as the gate of UI events that need approval.
#include "ui/views/HUD.h"

namespace Orvo::Velmora {

void HUD::Uninit() {
    // Only the registrations end here. The gates and their view ids stay, and binding a view to
    // one of them registers it again.
    for (GatedEvent& gate : HideOnEventViewsDictionary)
        SetListening(gate, false);
}

HUD::GatedEvent* HUD::FindGate(const GameEvent& event) {
    // Matches by the address of the event object. The pointer returned goes into the vector, so
    // adding or erasing a gate can leave it dangling.
    for (GatedEvent& gate : HideOnEventViewsDictionary)
        if (gate.Event.Get() == &event)
            return &gate;
    return nullptr;
}

void HUD::SetListening(GatedEvent& gate, bool listening) {
    // Acts only on a change, which keeps one registration per gate: three views bound to one event
    // still register once.
    if (std::exchange(gate.IsListenedTo, listening) == listening)
        return;
    if (listening)
        gate.Event->Register(this, &HUD::OnViewUIEventDispatched);
    else
        gate.Event->Unregister(this, &HUD::OnViewUIEventDispatched);
}

void HUD::AddViewToHideOnEvent(ObjectId viewId, const Asset<UIEvent>& uiEvent) {
    GatedEvent* gate = FindGate(*uiEvent);
    if (!gate)
        gate = &HideOnEventViewsDictionary.emplace_back(GatedEvent{.Event = uiEvent});
    // Needed for a known gate too, since its approval switched listening off.
    SetListening(*gate, true);
    gate->ViewIds.push_back(viewId);
}

void HUD::RemoveViewFromHideOnEvent(ObjectId viewId, const Asset<UIEvent>& uiEvent) {
    GatedEvent* gate = FindGate(*uiEvent);
    if (!gate)
        return;
    // Removes a single occurrence. An id bound twice and removed once is still bound.
    if (const auto id = std::ranges::find(gate->ViewIds, viewId); id != gate->ViewIds.end())
        gate->ViewIds.erase(id);
    if (gate->ViewIds.empty()) {
        // Must come before the erase, which destroys the gate that this reference names.
        SetListening(*gate, false);
        std::erase_if(HideOnEventViewsDictionary, [](const GatedEvent& entry) { return entry.ViewIds.empty(); });
    }
}

void HUD::OnViewUIEventDispatched(GameEvent& evt) {
    const GatedEvent* found = FindGate(evt);
    // The approved raise has to pass even if a new binding has switched listening on again, or it
    // would be held back once more.
    if (IsSilenced || !found || found->Event->IsApproved())
        return;
    const GatedEvent gate = *found; // Hiding a view may bind and unbind.
    for (const ObjectId id : gate.ViewIds) {
        const Ref<ViewController> view = GetViewById(id);
        if (!view)
            continue;
        // A dialog takes the event in its parent's place: it is cancelled, and the ids after this
        // one are not looked at.
        if (const Ref<DialogViewController> dialog = DialogOf(*view))
            return dialog->OnCancelButtonPressed();
        ApproveOnceHidden(*view, gate.Event);
    }
}

void HUD::ApproveOnceHidden(ViewController& view, const Asset<UIEvent>& uiEvt) {
    // A hidden view has no change to Hidden ahead of it, so waiting for one would hold the event
    // back.
    if (view.State() == ViewController::ViewState::Hidden)
        return Approve(uiEvt);
    // Raising the event again while the view is still on its way out adds no second approval for
    // the same pair.
    if (const PendingApproval pending{view, uiEvt}; std::ranges::count(m_pendingApprovals, pending) == 0)
        m_pendingApprovals.push_back(pending);
    // Subscribes before the hide, so that a change of state within that call is heard.
    view.OnStateChanged.AddOnce(this, &HUD::Controller_OnStateChanged);
    HideView(view, false);
}

void HUD::Controller_OnStateChanged(ViewController& view) {
    if (view.State() != ViewController::ViewState::Hidden)
        return;
    view.OnStateChanged.Remove(this, &HUD::Controller_OnStateChanged);
    // One view can hold back several events. Its entries leave the list before the first approval,
    // so code reached from there may add new ones.
    const auto isDue = [&](const PendingApproval& pending) { return pending.View == &view; };
    std::vector<PendingApproval> due;
    std::ranges::copy_if(m_pendingApprovals, std::back_inserter(due), isDue);
    std::erase_if(m_pendingApprovals, isDue);
    for (const PendingApproval& pending : due)
        Approve(pending.Event);
}

void HUD::Approve(const Asset<UIEvent>& uiEvt) {
    // Marked before the raise below, because OnViewUIEventDispatched lets only approved events
    // through.
    uiEvt->Approve();
    if (GatedEvent* gate = FindGate(*uiEvt))
        SetListening(*gate, false);
    StartStep(RaiseUIEventWhenReady(uiEvt));
}

// Takes the event by value: the coroutine keeps its own copy across frames, where a reference
// could outlive its source.
Step<> HUD::RaiseUIEventWhenReady(Asset<UIEvent> uiEvt) {
    // An already hidden view leads here from within the event's own dispatch, so the second raise
    // waits for that to end instead of nesting in it.
    while (uiEvt->IsDispatching())
        co_await NextFrame();
    uiEvt->Raise();
}

} // namespace Orvo::Velmora
