/*
 * Turns the entering and leaving of a graph's states into calls on the HUD, which is looked up
 * through FindHud. An action that has to wait hands a view and a state to FinishWhen. The check is
 * then repeated on each change of that view's state and on each update, until it finishes the
 * action or OnExit drops the wait. HideAllViewFSMAction waits in its own way, on the HUD's
 * notification and its own OnUpdate.
 */
#include "ui/views/actions/ViewActions.h"

#include "core/fsm/FsmController.h"
#include "core/gamemode/PlayerController.h"
#include "core/travel/SceneSystem.h"
#include "ui/views/HUD.h"
#include "ui/views/UILog.h"

namespace Orvo::Velmora {
namespace {

using ViewState = ViewController::ViewState;

// Events of other kinds are left out without an error, so the result may be empty even when the
// input is not.
std::vector<Asset<UIEvent>> UIEventsOf(const std::vector<Asset<GameEvent>>& events) {
    std::vector<Asset<UIEvent>> uiEvents;
    for (const Asset<GameEvent>& event : events)
        if (const auto uiEvent = event.As<UIEvent>())
            uiEvents.push_back(uiEvent);
    return uiEvents;
}

} // namespace

REFLECT(BaseViewFsmAction, FsmAction) {}

REFLECT(ViewFsmAction, BaseViewFsmAction) {
    FIELD(PageGOPrefab);
    FIELD(ViewStringId);
    FIELD(SkipShowTransition);
    FIELD(SkipHideTransition);
    FIELD(HideViewOnExit);
    FIELD(FinishOnShow);
    FIELD(OnViewIsShownFinish);
    FIELD(HideEvents);
}

REFLECT(ViewDialogFSMAction, BaseViewFsmAction) {
    FIELD(PageGOPrefab);
    FIELD(Dialog);
    FIELD(ViewStringId);
    FIELD(FinishOnShow);
    FIELD(OnDialogConfirmedFsmEvent);
    FIELD(OnDialogCanceledFsmEvent);
}

REFLECT(WaitViewStateFSMAction, BaseViewFsmAction) {
    FIELD(ViewStringId);
    FIELD(StateToWait);
}

REFLECT(HideViewFsmAction, BaseViewFsmAction) {
    FIELD(ViewStringId);
    FIELD(WaitForTranstions);
    FIELD(SkipHideTransition);
}

REFLECT(HideViewOnEventFSMAction, BaseViewFsmAction) {
    FIELD(ViewObjectId);
    FIELD(HideEvents);
}

REFLECT(HideAllViewFSMAction, BaseViewFsmAction) {}

// The way leads from the scene system to the local player, and from there to the HUD by the
// FsmController on this object. A gap at any step gives none, so callers check the result.
Ref<HUD> BaseViewFsmAction::FindHud() const {
    const Ref<SceneSystem> scenes = SceneSystem::Instance();
    const Ref<PlayerController> player = scenes ? scenes->GetLocalHumanPlayerController() : nullptr;
    const Ref<FsmController> controller = Owner().GetComponent<FsmController>();
    return player && controller ? player->GetHud(controller) : nullptr;
}

Ref<HUD> BaseViewFsmAction::FindHudFor(const FsmAsset<Template>& prefab) {
    const Ref<HUD> hud = FindHud();
    if (hud && prefab.Value())
        return hud;
    Fail(prefab.IsSet() ? "HUD or PageController is Null" : "Page GO is Null");
    return nullptr;
}

void BaseViewFsmAction::Fail(std::string_view message) {
    UILog::Error(message);
    // Lets the graph move on instead of staying with an action that can no longer do its work.
    Finish();
}

void BaseViewFsmAction::FinishWhen(Ref<ViewController> view, ViewState state) {
    m_awaitedView = view;
    m_awaitedState = state;
    if (view)
        view->OnStateChanged.Add(this, &BaseViewFsmAction::CheckAwaitedView);
    // Catches a view that was in the state before the subscription and so will not announce it. A
    // null view counts as gone and ends the wait here too.
    CheckAwaitedView();
}

/// A view may be destroyed without a change of its state.
void BaseViewFsmAction::OnUpdate() {
    CheckAwaitedView();
}

void BaseViewFsmAction::CheckAwaitedView() {
    const bool isGone = !m_awaitedView || m_awaitedView->Owner().IsDoomed();
    // The state doubles as the mark that a wait is on. Without that test, an action that waits for
    // nothing would have a null view, count it as gone and finish on its first update.
    if (m_awaitedState && (isGone || m_awaitedView->State() == m_awaitedState)) {
        // The wait is dropped before Finish, so that nothing which runs as a result of finishing
        // can end the same wait twice.
        StopWaiting();
        Finish();
    }
}

void BaseViewFsmAction::StopWaiting() {
    if (m_awaitedView)
        m_awaitedView->OnStateChanged.RemoveAll(this);
    m_awaitedView = nullptr;
    m_awaitedState.reset();
}

void ViewFsmAction::OnEnter() {
    UILog::Trace("Entered LoadPageAction");
    const Ref<HUD> hud = FindHudFor(PageGOPrefab);
    if (!hud)
        return;
    viewController = hud->ShowView(PageGOPrefab.Value(), ObjectId(ViewStringId.Value()), UIEventsOf(HideEvents),
                                   SkipShowTransition.Value());
    // Taken from the view rather than from ViewStringId, since that may be empty and leave the
    // view with its template's id.
    m_boundId = viewController ? viewController->Id : ObjectId();
    // FinishOnShow wins when both flags are set, and does not wait for the transition. With
    // neither, the action stays active until the state is left.
    if (FinishOnShow.Value())
        Finish();
    else if (OnViewIsShownFinish.Value())
        FinishWhen(viewController, ViewState::Shown);
}

void ViewFsmAction::OnExit() {
    BaseViewFsmAction::OnExit();
    // Both members are cleared even if the view is to stay, so the action keeps no hold on a view
    // from an earlier entry.
    const Ref<ViewController> view = std::exchange(viewController, nullptr);
    const ObjectId boundId = std::exchange(m_boundId, {});
    if (!HideViewOnExit.Value())
        return;
    UILog::Trace("ViewAction OnExit()");
    const Ref<HUD> hud = FindHud();
    if (!hud)
        return;
    // The gate may have hidden and destroyed it already.
    if (view)
        hud->HideOnceLeft(view, SkipHideTransition.Value());
    // Done by id and whether or not the view still exists, because the events were bound on entry
    // and would otherwise stay bound to that id.
    for (const Asset<UIEvent>& event : UIEventsOf(HideEvents))
        hud->RemoveViewFromHideOnEvent(boundId, event);
}

void ViewDialogFSMAction::OnEnter() {
    const Ref<HUD> hud = FindHudFor(PageGOPrefab);
    if (!hud)
        return;
    hud->ShowDialog(Dialog, PageGOPrefab.Value(), ObjectId(ViewStringId.Value()), nullptr,
                    {this, [this] { Answer(OnDialogConfirmedFsmEvent); }},
                    {this, [this] { Answer(OnDialogCanceledFsmEvent); }});
    if (FinishOnShow.Value())
        Finish();
}

void ViewDialogFSMAction::Answer(const FsmEvent& event) {
    // The dialog can still be open when the action is over. The answer then goes to the machine as
    // an ordinary event, for whatever state it is in by that time.
    if (IsActive())
        Finish(event);
    else
        Machine().SendEvent(event);
}

void WaitViewStateFSMAction::OnEnter() {
    const ObjectId id(ViewStringId.Value());
    const Ref<HUD> hud = FindHud();
    // A missing HUD, an invalid id and an unknown view all come down to null, which finishes at
    // once. The view is looked up only here, so one shown later under the same id is not waited
    // for.
    FinishWhen(hud && !id.IsInvalid() ? hud->GetViewById(id) : nullptr, StateToWait);
}

void HideViewFsmAction::OnEnter() {
    UILog::Trace("Entered UnloadPageAction");
    if (ViewStringId.Value().empty())
        return Fail("ViewStringId is Null");
    const Ref<HUD> hud = FindHud();
    if (!hud)
        return Fail("HUD is Null");
    const Ref<ViewController> view = hud->GetViewById(ObjectId(ViewStringId.Value()));
    if (!view)
        return Fail("View is Null");

    hud->HideView(view, SkipHideTransition.Value());
    // The view may have reached Hidden within HideView already; FinishWhen then finishes without
    // waiting for a notification.
    if (WaitForTranstions.Value())
        FinishWhen(view, ViewState::Hidden);
    else
        Finish();
}

void HideViewOnEventFSMAction::OnEnter() {
    // The id and the HUD are fixed on entry, but the view is looked up at each event, so it may
    // come and go in the meantime. Finishing at once does not end the listening, which lasts until
    // OnExit.
    CurrentViewObjectId = ObjectId(ViewObjectId.Value());
    Hud = FindHud();
    if (Hud)
        GameEvent::Register(UIEventsOf(HideEvents), this, &HideViewOnEventFSMAction::OnTriggered);
    Finish();
}

void HideViewOnEventFSMAction::OnExit() {
    GameEvent::Unregister(HideEvents, this, &HideViewOnEventFSMAction::OnTriggered);
}

void HideViewOnEventFSMAction::OnTriggered() {
    // An event that arrives while the HUD is silenced is dropped, not kept for later.
    if (!Hud || Hud->IsSilenced)
        return;
    if (const Ref<ViewController> view = Hud->GetViewById(CurrentViewObjectId))
        Hud->HideView(view, false);
}

void HideAllViewFSMAction::OnEnter() {
    hud = FindHud();
    if (hud) {
        // Subscribed before HideAll, so that a notification raised within that call is heard.
        hud->OnAllHiddenEvent.Add(this, &HideAllViewFSMAction::OnViewsHidden);
        hud->HideAll(false);
    }
    OnUpdate();
}

/// No notification comes when there was nothing to hide, or when the last view was destroyed instead.
void HideAllViewFSMAction::OnUpdate() {
    if (!hud || hud->AreAllHidden())
        OnViewsHidden();
}

void HideAllViewFSMAction::OnViewsHidden() {
    // Called for its unsubscribing, ahead of Finish, so that later notifications do not reach an
    // action that is done.
    OnExit();
    Finish();
}

void HideAllViewFSMAction::OnExit() {
    if (hud)
        hud->OnAllHiddenEvent.Remove(this, &HideAllViewFSMAction::OnViewsHidden);
}

} // namespace Orvo::Velmora
