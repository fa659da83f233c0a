// The actions through which a player's graph opens and closes views, in the HUD that is paired with its tree.
// None of them waits for a view that could not be shown or has been destroyed.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/fsm/FsmAction.h"
#include "ui/views/DialogViewController.h"

namespace Orvo::Velmora {

class BaseViewFsmAction : public FsmAction {
public:
    void OnUpdate() override;
    void OnExit() override { StopWaiting(); }

protected:
    /// None for a machine that is not the local player's.
    Ref<HUD> FindHud() const;
    /// The HUD in which to show the template. Otherwise none: the reason is logged and the action finished.
    Ref<HUD> FindHudFor(const FsmAsset<Template>& prefab);
    void Fail(std::string_view message);
    /// At once when it is in that state already, or is none.
    void FinishWhen(Ref<ViewController> view, ViewController::ViewState state);

private:
    void CheckAwaitedView();
    void StopWaiting();

    Ref<ViewController> m_awaitedView;
    std::optional<ViewController::ViewState> m_awaitedState;
};

/// Shows a view for as long as the state lasts.
class ViewFsmAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmAsset<Template> PageGOPrefab;
    FsmText ViewStringId; ///< The template's own by default.
    FsmBool SkipShowTransition{false};
    FsmBool SkipHideTransition{false};
    FsmBool HideViewOnExit{true};
    FsmBool FinishOnShow{false};
    FsmBool OnViewIsShownFinish{false};
    std::vector<Asset<GameEvent>> HideEvents; ///< The UI events among these hide the view before the graph hears them.

private:
    Ref<ViewController> viewController;
    ObjectId m_boundId; ///< Outlives the view.
};

/// Turns a dialog's buttons into events. Leaving the state does not close the dialog.
class ViewDialogFSMAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;

    FsmAsset<Template> PageGOPrefab;
    Asset<DBDialog> Dialog;
    FsmText ViewStringId;
    FsmBool FinishOnShow{false};
    FsmEvent OnDialogConfirmedFsmEvent;
    FsmEvent OnDialogCanceledFsmEvent;

private:
    void Answer(const FsmEvent& event);
};

class WaitViewStateFSMAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;

    FsmText ViewStringId;
    ViewController::ViewState StateToWait = ViewController::ViewState::None;
};

class HideViewFsmAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;

    FsmText ViewStringId;
    FsmBool WaitForTranstions;
    FsmBool SkipHideTransition;
};

/// Until the state is left, hides a view on every raise of the UI events, approved or not.
class HideViewOnEventFSMAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;
    void OnExit() override;

    FsmText ViewObjectId;
    std::vector<Asset<GameEvent>> HideEvents;

private:
    void OnTriggered();

    ObjectId CurrentViewObjectId;
    Ref<HUD> Hud;
};

/// Finishes once every view is hidden.
class HideAllViewFSMAction final : public BaseViewFsmAction {
public:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void OnViewsHidden();

    Ref<HUD> hud;
};

} // namespace Orvo::Velmora
