// The view manager of one state-machine tree. It holds views by id, shows, hides and destroys them through their
// transitions, blocks input meanwhile, and places the focus.
//
// A screen that a state leaves for a popup, in the same frame, stays behind the popup, dimmed by it, until the popup
// goes: then it goes too, unless a state asked for it again meanwhile, as one that shows a notice and comes back does.
//
// It is also the gate of UI events that need approval: such an event first hides the views bound to it, and is raised
// again, approved, once one of them is hidden. The state machine hears only that second raise.
#pragma once

#include "core/events/PayloadEvents.h"
#include "ui/views/DialogViewController.h"
#include "ui/views/ViewMap.h"

#include <span>

namespace Orvo::Velmora {

class IViewTransition;
class PlayerController;
class Vehicle;

class HUD : public Component {
public:
    using HUDEvent = Signal<>;
    using UIEvents = std::span<const Asset<UIEvent>>;
    using DialogCallback = DialogViewController::DialogCallback;

    void Init();
    void Uninit();
    void OnDestroy() override;
    void OnLateFrame() override;

    /// For a view that exists already. When its id is taken, the result is false, the holder of the id is shown instead
    /// and `controller` becomes that view.
    template<std::derived_from<ViewController> T>
    bool ShowView(Ref<T>& controller, bool skipTransition) {
        Ref<ViewController> view = controller;
        const bool isNew = ShowInstance(view, skipTransition);
        controller = view.As<T>();
        return isNew;
    }
    /// An invalid id stands for the template's own. None on a failure; the holder of the id when that is taken.
    Ref<ViewController> ShowView(const Asset<Template>& prefab, ObjectId id, bool skipTransition);
    Ref<ViewController> ShowView(const Asset<Template>& prefab, bool skipTransition);
    Ref<ViewController> ShowView(const Asset<Template>& prefab, ObjectId id, UIEvents HideEvents, bool skipTransition);

    // These answer false for a view that this manager does not hold.
    bool HideView(Ref<ViewController> viewController, bool skipTransition);
    bool HideView(Ref<ViewController> viewController, UIEvents HideEvents, bool skipTransition);
    /// For the state that showed it and is left: at the end of the frame, unless a popup or a state takes it up.
    void HideOnceLeft(Ref<ViewController> view, bool skipTransition);
    bool DestroyView(Ref<ViewController> viewController);

    void HideAll(bool skipTransition);
    void DestroyAll();
    /// For a view whose object is being destroyed by other means, such as with its parent.
    void Forget(ViewController& view);

    /// A miss is logged.
    Ref<ViewController> GetViewById(ObjectId id) const;
    /// This very view, and not a twin with its id.
    bool Holds(Ref<ViewController> view) const;
    /// Also true when there are none.
    bool AreAllHidden() const;

    void AddViewToHideOnEvent(ObjectId viewId, const Asset<UIEvent>& uiEvent);
    void RemoveViewFromHideOnEvent(ObjectId viewId, const Asset<UIEvent>& uiEvent);

    // A dialog with a parent is hidden and destroyed with it, and is cancelled by a gated event in its place.
    bool ShowDialog(const Asset<DBDialog>& dialogData, Ref<DialogViewController>& inDialogViewController,
                    Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                    DialogCallback cancelCallback);
    Ref<DialogViewController> ShowDialog(const Asset<DBDialog>& dialogData, const Asset<Template>& prefab, ObjectId id,
                                         Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                                         DialogCallback cancelCallback);
    Ref<DialogViewController> ShowDialog(const Asset<DBDialog>& dialogData, const Asset<Template>& prefab,
                                         Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                                         DialogCallback cancelCallback);
    bool HideDialog(Ref<DialogViewController> dialogViewController);

    /// Gives the focus to the newest view that can take it.
    void ResetHUDFocus();
    /// Whether a view that takes keys is on its way in, or shown but held back by another's transition; of any HUD.
    static bool IsScreenComing();
    void SetSilence(bool value);

    Ref<SceneObject> Root; ///< Templates are instantiated under it.

    HUDEvent OnAllHiddenEvent;
    Ref<Velmora::PlayerController> PlayerController;
    bool IsSilenced = false; ///< Gated events are ignored meanwhile.

private:
    struct DialogViewBinding {
        Ref<DialogViewController> Dialog;
        Ref<Velmora::ViewController> ViewController;
    };

    struct GatedEvent {
        Asset<UIEvent> Event;
        std::vector<ObjectId> ViewIds;
        bool IsListenedTo = false; ///< Not from its approval until it is next bound.
    };

    struct PendingApproval {
        Ref<ViewController> View;
        Asset<UIEvent> Event;

        bool operator==(const PendingApproval&) const = default;
    };

    bool ShowInstance(Ref<ViewController>& view, bool skipTransition);
    void DoShowTransition(ViewController& view, bool skip);
    void DoHideTransition(ViewController& view, bool skip);
    void OnShowTransitionComplete(IViewTransition& transition);
    void OnHideTransitionComplete(IViewTransition& transition);
    void OnViewShown(ViewController& view);
    void OnViewHidden(ViewController& view);
    bool StopTransition(ViewController& view);
    bool AbortTransitions(ViewController& view);
    void SetTransitionsComponents(bool enabled);
    bool IsInputBlocked() const;
    void TryEnableInput();
    void AnnounceShownViews();
    void CheckAllHidden();
    void ResetFocus();
    bool HasViewComing() const;
    void KeepScreensBehind(ViewController& popup);
    void ReleaseScreensBehind(const ViewController& popup);
    bool IsBehindPopup(const ViewController& view) const;
    bool IsLeaving(const ViewController& view) const;

    GatedEvent* FindGate(const GameEvent& event);
    void SetListening(GatedEvent& gate, bool listening);
    void OnViewUIEventDispatched(GameEvent& evt);
    void ApproveOnceHidden(ViewController& view, const Asset<UIEvent>& uiEvt);
    void Controller_OnStateChanged(ViewController& view);
    void Approve(const Asset<UIEvent>& uiEvt);
    Step<> RaiseUIEventWhenReady(Asset<UIEvent> uiEvt);

    void AddDialogBinding(Ref<DialogViewController> inDialogViewController, Ref<ViewController> inParentViewController);
    void RemoveDialogBindingOfDialog(Ref<DialogViewController> inDialogViewController);
    std::vector<DialogViewBinding> RemoveAllDialogBindings(const ViewController& inViewController);
    Ref<DialogViewController> DialogOf(const ViewController& view) const;
    void HideDialogs(const ViewController& inViewController);
    void DestroyDialogs(const ViewController& inViewController);

    ViewMap CurrentViews;
    std::vector<DialogViewBinding> DialogBindings;
    std::vector<GatedEvent> HideOnEventViewsDictionary;
    std::vector<PendingApproval> m_pendingApprovals;
    std::vector<Ref<ViewController>> m_unannounced; ///< Shown while another view's transition held input back.
    struct ScreenBehind {
        Ref<ViewController> Popup, Screen;
    };
    std::vector<ScreenBehind> m_screensBehind;  ///< Kept for a popup, and asked for by no state since.
    std::vector<Ref<ViewController>> m_leaving; ///< Left by their states in this frame, and still shown.
};

class MenuHUD : public HUD {};

class RaceHUD : public HUD {
public:
    virtual void BindToVehicle(Ref<Vehicle> /*vehicle*/) {}
    virtual void UnbindFromVehicle() {}
};

} // namespace Orvo::Velmora
