// The registry, the life of views, input and focus. The gate is in HUDGate.cpp and the dialogs in HUDDialogs.cpp.
#include "ui/views/HUD.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/controls/EventSystem.h"
#include "ui/views/UILog.h"
#include "ui/views/UINavigationSystem.h"
#include "ui/views/transitions/ViewTransition.h"

#include <fmt/format.h>

#include <iterator>

namespace Orvo::Velmora {
namespace {

using enum ViewController::ViewState;

constexpr std::string_view NoIdMessage = "No ObjectId defined for current View!!!";

/// The view's first control; when that cannot take keys (an offer's button that is hidden while the player cannot
/// pay), the first of the view's controls that can, so that the view never opens without the focus.
Ref<SceneObject> FirstUsableFocus(const ViewController& view) {
    const Ref<SceneObject> first = view.GetFirstFocusableObject();
    if (const Ref<UI::Selectable> control = first ? first->GetComponent<UI::Selectable>() : nullptr;
        !first || (control && control->IsUsable()))
        return first;
    for (const Ref<UI::Selectable>& control : view.GetComponentsInChildren<UI::Selectable>())
        if (control->IsUsable() && control->Navigable)
            return &control->Owner();
    return first;
}

/// False when none of the views has anything to focus.
bool FocusFirstOf(std::ranges::range auto&& views) {
    for (const Ref<ViewController>& view : views) {
        if (const Ref<SceneObject> focusable = FirstUsableFocus(*view)) {
            if (const Ref<UINavigationSystem> navigation = UINavigationSystem::Instance())
                navigation->SetFocusTo(focusable);
            return true;
        }
    }
    return false;
}

/// Whether keys can still act on the control that has the focus: a usable one, in a view that some manager shows.
bool IsFocusInUse() {
    const Ref<UINavigationSystem> navigation = UINavigationSystem::Instance();
    const Ref<SceneObject> focus =
        navigation && navigation->CurrentEventSystem ? navigation->CurrentEventSystem->Selected() : nullptr;
    const Ref<UI::Selectable> control = focus ? focus->GetComponent<UI::Selectable>() : nullptr;
    if (!control || !control->IsUsable())
        return false;
    for (Ref<SceneObject> object = focus; object; object = object->Parent())
        if (const Ref<ViewController> view = object->GetComponent<ViewController>();
            view && view->Hud && view->Hud->Holds(view))
            return view->State() == Showing || view->State() == Shown;
    return false;
}

/// Whether keys can act on a control of the view, once it is shown.
bool TakesKeys(const ViewController& view) {
    for (const Ref<UI::Selectable>& control : view.GetComponentsInChildren<UI::Selectable>())
        if (control->IsUsable() && (control->Navigable || !control->Shortcuts.empty()))
            return true;
    return false;
}

/// A popup over a screen, which keys and pads reach alone: it fades in, where a screen cuts in.
bool IsPopup(const ViewController& view) {
    const Ref<UI::Raycaster> gate = view.GetComponent<UI::Raycaster>();
    return gate && gate->Modal && view.ShowTransition;
}

/// The managers that are open, for the presses that wait for a screen.
std::vector<Ref<HUD>>& OpenHuds() {
    static std::vector<Ref<HUD>> huds;
    return huds;
}

} // namespace

REFLECT(HUD, Component) {
    FIELD(Root);
}

REFLECT(MenuHUD, HUD) {}
REFLECT(RaceHUD, HUD) {}

void HUD::Init() {
    CurrentViews = {};
    HideOnEventViewsDictionary.clear();
    std::vector<Ref<HUD>>& huds = OpenHuds();
    std::erase_if(huds, [this](const Ref<HUD>& hud) { return !hud || hud == this; });
    huds.emplace_back(this);
    UI::EventSystem::SetScreenComing(&HUD::IsScreenComing);
}

void HUD::OnDestroy() {
    std::erase_if(OpenHuds(), [this](const Ref<HUD>& hud) { return !hud || hud == this; });
}

bool HUD::IsScreenComing() {
    return std::ranges::any_of(OpenHuds(), [](const Ref<HUD>& hud) { return hud && hud->HasViewComing(); });
}

bool HUD::HasViewComing() const {
    const auto isComing = [](const Ref<ViewController>& view) {
        return view && view->State() == Showing && TakesKeys(*view);
    };
    const auto isHeldBack = [](const Ref<ViewController>& view) {
        return view && view->State() == Shown && TakesKeys(*view);
    };
    return std::ranges::any_of(CurrentViews.Views(), isComing) ||
           (IsInputBlocked() && std::ranges::any_of(m_unannounced, isHeldBack));
}

bool HUD::ShowInstance(Ref<ViewController>& view, bool skipTransition) {
    if (!view || view->Id.IsInvalid()) {
        UILog::Error(view ? NoIdMessage : "controller is null !!!");
        return false;
    }
    const Ref<ViewController> holder = CurrentViews.Find(view->Id);
    if (!holder) {
        view->Init(this);
        CurrentViews.Add(view->Id, *view);
        if (IsPopup(*view))
            KeepScreensBehind(*view);
        DoShowTransition(*view, skipTransition);
        return true;
    }
    view = holder;
    // A screen kept behind a popup, asked for again: it is the state's own from now on, and takes keys once the popup
    // has gone.
    if (const auto leaving = std::ranges::find(m_leaving, view); leaving != m_leaving.end()) {
        m_leaving.erase(leaving);
    } else if (const auto behind = std::ranges::find(m_screensBehind, view, &ScreenBehind::Screen);
               behind != m_screensBehind.end()) {
        m_screensBehind.erase(behind);
        if (view->State() == Shown) {
            FocusFirstOf(std::views::single(view));
            m_unannounced.emplace_back(view);
            AnnounceShownViews();
        }
    }
    if (view->State() != Showing && view->State() != Shown) {
        if (AbortTransitions(*view))
            TryEnableInput();
        DoShowTransition(*view, skipTransition);
    }
    return false;
}

Ref<ViewController> HUD::ShowView(const Asset<Template>& prefab, ObjectId id, bool skipTransition) {
    const Ref<SceneObject> instance = prefab->Instantiate(Root);
    Ref<ViewController> view = instance->GetComponent<ViewController>();
    if (view && id.IsInvalid())
        id = view->GetId();
    else if (view)
        view->Id = id;

    // A rejected instance goes at once, or it would be drawn for a frame.
    if (!view || id.IsInvalid()) {
        UILog::Error(NoIdMessage);
        instance->DestroyNow();
        return nullptr;
    }
    // A view asked for again on its way out, as when the player goes back and straight on again, comes back as it is;
    // a second one while the first is up is a fault of the data.
    const Ref<ViewController> holder = CurrentViews.Find(id);
    if (holder && (holder->State() == Showing || holder->State() == Shown) && !IsBehindPopup(*holder) &&
        !IsLeaving(*holder))
        UILog::Error("Adding a View with duplicated id {0}!!!", id.GetName());
    if (!ShowInstance(view, skipTransition))
        instance->DestroyNow();
    return view;
}

Ref<ViewController> HUD::ShowView(const Asset<Template>& prefab, bool skipTransition) {
    return ShowView(prefab, ObjectId::Invalid, skipTransition);
}

Ref<ViewController> HUD::ShowView(const Asset<Template>& prefab, ObjectId id, UIEvents HideEvents,
                                  bool skipTransition) {
    const Ref<ViewController> view = ShowView(prefab, id, skipTransition);
    if (view)
        for (const Asset<UIEvent>& event : HideEvents)
            AddViewToHideOnEvent(view->Id, event);
    return view;
}

bool HUD::HideView(Ref<ViewController> viewController, bool skipTransition) {
    if (!viewController)
        UILog::Error(NoIdMessage);
    if (!Holds(viewController))
        return false;
    ViewController& view = *viewController;
    if (view.State() == Hiding || view.State() == Hidden)
        return true;
    if (AbortTransitions(view))
        TryEnableInput();
    HideDialogs(view);
    DoHideTransition(view, skipTransition);
    ReleaseScreensBehind(view);
    return true;
}

bool HUD::HideView(Ref<ViewController> viewController, UIEvents HideEvents, bool skipTransition) {
    const bool isHeld = HideView(viewController, skipTransition);
    if (viewController)
        for (const Asset<UIEvent>& event : HideEvents)
            RemoveViewFromHideOnEvent(viewController->Id, event);
    return isHeld;
}

void HUD::HideAll(bool skipTransition) {
    for (const Ref<ViewController>& view : CurrentViews.Views())
        if (view)
            HideView(view, skipTransition);
}

bool HUD::DestroyView(Ref<ViewController> viewController) {
    if (!viewController)
        UILog::Error(NoIdMessage);
    if (!Holds(viewController))
        return false;
    ViewController& view = *viewController;
    DestroyDialogs(view);
    ReleaseScreensBehind(view);
    const bool aborted = AbortTransitions(view);
    CurrentViews.Remove(view);
    view.Uninit();
    view.Owner().Destroy();
    if (aborted)
        TryEnableInput();
    return true;
}

void HUD::DestroyAll() {
    const ViewMap::Snapshot views = CurrentViews.Views();
    for (const Ref<ViewController>& view : views.Views() | std::views::reverse)
        if (view)
            DestroyView(view);
}

void HUD::Forget(ViewController& view) {
    std::erase_if(m_pendingApprovals, [&](const PendingApproval& pending) { return pending.View == &view; });
    std::erase_if(m_screensBehind, [&](const ScreenBehind& behind) { return behind.Screen == &view; });
    std::erase(m_leaving, Ref<ViewController>(view));
    ReleaseScreensBehind(view);
    if (CurrentViews.Remove(view) && StopTransition(view))
        TryEnableInput();
}

Ref<ViewController> HUD::GetViewById(ObjectId id) const {
    const Ref<ViewController> view = CurrentViews.Find(id);
    if (!view)
        UILog::Error("No result for objectId {0}", id.GetName());
    return view;
}

bool HUD::Holds(Ref<ViewController> view) const {
    return view && CurrentViews.Find(view->Id) == view;
}

void HUD::DoShowTransition(ViewController& view, bool skip) {
    if (view.ShowTransition && view.IsShowing())
        return;
    if (!view.ShowTransition || skip)
        return OnViewShown(view);
    if (view.TransitionsBlockInput)
        SetTransitionsComponents(false);
    view.SetState(Showing);
    // A hook or an observer may have hidden it again already.
    if (view.IsShowing()) {
        view.ShowTransition->ListenComplete({this, &HUD::OnShowTransitionComplete});
        view.ShowTransition->Execute();
    }
}

void HUD::DoHideTransition(ViewController& view, bool skip) {
    if (view.HideTransition && view.IsHiding())
        return;
    if (!view.HideTransition || skip)
        return OnViewHidden(view);
    if (view.TransitionsBlockInput)
        SetTransitionsComponents(false);
    view.SetState(Hiding);
    if (view.IsHiding()) {
        view.HideTransition->ListenComplete({this, &HUD::OnHideTransitionComplete});
        view.HideTransition->Execute();
    }
}

void HUD::OnShowTransitionComplete(IViewTransition& transition) {
    transition.UnlistenComplete({this, &HUD::OnShowTransitionComplete});
    OnViewShown(*transition.GetViewController());
    TryEnableInput();
}

void HUD::OnHideTransitionComplete(IViewTransition& transition) {
    transition.UnlistenComplete({this, &HUD::OnHideTransitionComplete});
    OnViewHidden(*transition.GetViewController());
    TryEnableInput();
}

void HUD::OnViewShown(ViewController& view) {
    view.SetState(Shown);
    // Behind a popup a screen takes no keys: it is placed and announced if a state asks for it again.
    if (IsBehindPopup(view))
        return;
    FocusFirstOf(std::views::single(Ref<ViewController>(view)));
    if (view.State() == Shown)
        m_unannounced.emplace_back(view);
    AnnounceShownViews();
}

/// A screen that is on its way out stays behind the popup that comes: the state that left it for a notice, or that
/// shows an offer over it, would otherwise leave the popup over an empty page.
void HUD::KeepScreensBehind(ViewController& popup) {
    for (const Ref<ViewController>& screen : std::exchange(m_leaving, {}))
        if (screen && Holds(screen))
            m_screensBehind.push_back({popup, screen});
    const ViewMap::Snapshot views = CurrentViews.Views();
    for (const Ref<ViewController>& view : views.Views()) {
        if (!view || view.Get() == &popup || !view->IsHiding() || IsPopup(*view) || !TakesKeys(*view))
            continue;
        m_screensBehind.push_back({popup, view});
        AbortTransitions(*view);
        DoShowTransition(*view, false);
    }
}

void HUD::HideOnceLeft(Ref<ViewController> view, bool skipTransition) {
    if (!view || !Holds(view))
        return;
    if (view->HideTransition && !skipTransition) {
        HideView(view, false);
        return;
    }
    if (std::ranges::find(m_leaving, view) == m_leaving.end()) {
        m_leaving.push_back(view);
        view->OnLeft();
    }
}

/// The screens that a state left in this frame, and that neither a popup nor a state took up.
void HUD::OnLateFrame() {
    if (m_leaving.empty())
        return;
    for (const Ref<ViewController>& screen : std::exchange(m_leaving, {}))
        if (screen)
            HideView(screen, true);
}

/// The screens kept behind a popup that goes, and that no state has asked for since, go with it.
void HUD::ReleaseScreensBehind(const ViewController& popup) {
    std::vector<Ref<ViewController>> released;
    std::erase_if(m_screensBehind, [&](const ScreenBehind& behind) {
        if (behind.Popup.Get() && behind.Popup.Get() != &popup)
            return false;
        released.push_back(behind.Screen);
        return true;
    });
    for (const Ref<ViewController>& screen : released)
        if (screen)
            HideView(screen, false);
}

bool HUD::IsBehindPopup(const ViewController& view) const {
    return std::ranges::any_of(m_screensBehind, [&](const ScreenBehind& behind) { return behind.Screen == &view; });
}

bool HUD::IsLeaving(const ViewController& view) const {
    return std::ranges::any_of(m_leaving, [&](const Ref<ViewController>& leaving) { return leaving == &view; });
}

/// Once a view's focus is placed and no transition holds its input back, so that whoever reads the log knows that it
/// takes keys from here on.
void HUD::AnnounceShownViews() {
    if (IsInputBlocked())
        return;
    // A race shows views as it goes (the pause, a fall's notice), and so this allocates nothing: the list keeps its
    // room, and each line is made in place.
    for (const Ref<ViewController>& view : m_unannounced) {
        if (!view || view->State() != Shown)
            continue;
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), "Shown {}", view->Id.GetName());
        LogManager::LogText(LogSeverity::LOG, LogManager::UI_LOGCTX, std::string_view(line.data(), line.size()));
    }
    m_unannounced.clear();
}

void HUD::OnViewHidden(ViewController& view) {
    view.SetState(Hidden);
    // The observers may have moved the state machine on to a state that shows the view again.
    if (view.DestroyOnHidden && view.State() == Hidden)
        DestroyView(view);
    CheckAllHidden();
    // Only a focus that went with the view is placed anew: the oldest view's first control would take it from where
    // the player is, as from the row of a setting that showed a notice while it was applied.
    if (!IsFocusInUse())
        ResetFocus();
}

/// False when the view is in none.
bool HUD::StopTransition(ViewController& view) {
    if (!view.IsTransitioning())
        return false;
    if (const Ref<BaseViewTransition> transition = view.IsHiding() ? view.HideTransition : view.ShowTransition) {
        transition->UnlistenComplete(
            {this, view.IsHiding() ? &HUD::OnHideTransitionComplete : &HUD::OnShowTransitionComplete});
        transition->Stop();
    }
    return true;
}

bool HUD::AbortTransitions(ViewController& view) {
    if (!StopTransition(view))
        return false;
    view.SetState(None);
    return true;
}

void HUD::SetTransitionsComponents(bool enabled) {
    for (const Ref<ViewController>& view : CurrentViews.Views())
        if (view)
            view->SetTransitionComponents(enabled);
}

bool HUD::IsInputBlocked() const {
    const auto blocks = [](const Ref<ViewController>& view) {
        return view->TransitionsBlockInput && view->IsTransitioning();
    };
    return std::ranges::any_of(CurrentViews.Views(), blocks);
}

void HUD::TryEnableInput() {
    if (IsInputBlocked())
        return;
    SetTransitionsComponents(true);
    AnnounceShownViews();
}

bool HUD::AreAllHidden() const {
    return std::ranges::all_of(CurrentViews.Views(),
                               [](const Ref<ViewController>& view) { return view->State() == Hidden; });
}

void HUD::CheckAllHidden() {
    if (AreAllHidden())
        OnAllHiddenEvent.Raise();
}

void HUD::ResetFocus() {
    // A view on its way out, or kept while hidden, would hold the focus where no key reaches it.
    const auto isUp = [](const Ref<ViewController>& view) {
        return view->State() != Hiding && view->State() != Hidden;
    };
    const ViewMap::Snapshot views = CurrentViews.Views();
    FocusFirstOf(views.Views() | std::views::filter(isUp));
}

void HUD::ResetHUDFocus() {
    const ViewMap::Snapshot views = CurrentViews.Views();
    if (UINavigationSystem::Instance() && !FocusFirstOf(views.Views() | std::views::reverse))
        Log::Error("Could not set focus, no focusable object found in CurrentViews collection");
}

void HUD::SetSilence(bool value) {
    if (IsSilenced && !value)
        ResetHUDFocus();
    IsSilenced = value;
}

} // namespace Orvo::Velmora
