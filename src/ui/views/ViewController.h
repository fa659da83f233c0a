// A view: a screen, panel, list item, dialog or widget. It does not drive its own life: the HUD that shows it writes
// its state, runs its transitions and destroys it. A subclass sets itself up in OnInit and tears down in OnUnInit.
#pragma once

#include "content/assets/AddressablesHelper.h"
#include "core/foundation/ObjectId.h"
#include "platform/scene/Component.h"

namespace Platform::UI {
class Selectable;
}

namespace Orvo::Velmora {

class BaseViewTransition;
class HUD;

class ViewController : public Component {
public:
    /// An aborted transition passes through None.
    enum class ViewState { None, Showing, Shown, Hiding, Hidden };
    using ViewControllerDelegate = Signal<ViewController&>;

    /// An override calls this too.
    void OnDestroy() override;

    void Init(Ref<HUD> hud);
    void Uninit() { OnUnInit(); }

    virtual ObjectId GetId() const { return Id; }
    virtual Ref<SceneObject> GetFirstFocusableObject() const;

    ViewState State() const { return m_state; }
    /// On a change, runs the new state's hook and then the observers.
    void SetState(ViewState state);
    bool IsShowing() const { return m_state == ViewState::Showing; }
    bool IsHiding() const { return m_state == ViewState::Hiding; }
    bool IsTransitioning() const { return IsShowing() || IsHiding(); }

    void SetTransitionComponents(bool inEnabled);
    /// The state that showed it has been left: it goes at the end of the frame, unless a popup or a state takes it up.
    virtual void OnLeft() {}

    /// Whatever is loaded through it is released when the view is destroyed.
    Velmora::AddressablesHelper& GetAddressablesHelper();
    void SetAddressablesHelper(std::unique_ptr<Velmora::AddressablesHelper> helper);

    ObjectId Id;
    bool DestroyOnHidden = true;
    bool TransitionsBlockInput = true; ///< Of every view of the same HUD.
    Ref<BaseViewTransition> ShowTransition;
    Ref<BaseViewTransition> HideTransition;
    std::vector<Ref<Component>> TransitionComponents; ///< Disabled while input is blocked.
    Ref<UI::Selectable> FirstFocusableObject;

    ViewControllerDelegate OnStateChanged;
    Ref<HUD> Hud;

protected:
    virtual void OnInit() {}
    virtual void OnUnInit() {}
    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}

private:
    void TakeDefaults();

    ViewState m_state = ViewState::None;
    std::unique_ptr<Velmora::AddressablesHelper> m_addressablesHelper;
};

/// Stands in a base template, which cannot know the class of the view that will be built on it. The view on the same
/// object takes from it whatever it has not set itself.
class ViewDefaults final : public Component {
public:
    Ref<BaseViewTransition> ShowTransition;
    Ref<BaseViewTransition> HideTransition;
    std::vector<Ref<Component>> TransitionComponents;
};

/// Lets a view be tried in a scene of its own, without a HUD. Such a view cannot show children.
class ViewControllerInit final : public Component {
public:
    void OnStart() override { viewControllerToInit->Init(nullptr); }

    Ref<ViewController> viewControllerToInit;
};

class LoadingComponent final : public Component {
public:
    void SetActiveLoadingView(bool value) { Owner().SetActive(value); }
};

} // namespace Orvo::Velmora
