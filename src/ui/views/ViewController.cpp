/*
 * Sets a view up and turns each change of its state into one hook and one notification. Init fills
 * the gaps from ViewDefaults, binds the transitions and only then calls OnInit. After that the
 * view reacts to SetState, until OnDestroy gives up its asset helper and takes it out of the HUD.
 */
#include "ui/views/ViewController.h"

#include "platform/ui/controls/Selectable.h"
#include "ui/views/HUD.h"
#include "ui/views/transitions/ViewTransition.h"

namespace Orvo::Velmora {

REFLECT_ENUM(ViewController::ViewState, None, Showing, Shown, Hiding, Hidden);

REFLECT(ViewController, Component) {
    FIELD(Id);
    FIELD(DestroyOnHidden);
    FIELD(TransitionsBlockInput);
    FIELD(ShowTransition);
    FIELD(HideTransition);
    FIELD(TransitionComponents);
    FIELD(FirstFocusableObject);
}

REFLECT(ViewDefaults, Component) {
    FIELD(ShowTransition);
    FIELD(HideTransition);
    FIELD(TransitionComponents);
}

REFLECT(ViewControllerInit, Component) {
    FIELD(viewControllerToInit);
}

REFLECT(LoadingComponent, Component) {
    METHOD(SetActiveLoadingView);
}

void ViewController::OnDestroy() {
    m_addressablesHelper.reset();
    // There is no HUD for a view started by ViewControllerInit, which passes null to Init.
    if (Hud)
        Hud->Forget(*this);
}

void ViewController::Init(Ref<HUD> hud) {
    Hud = hud;
    // Comes before the loop, so that a transition taken from the defaults is bound to this view as
    // well.
    TakeDefaults();
    for (const Ref<BaseViewTransition>& transition : {ShowTransition, HideTransition})
        if (transition)
            transition->Init(this);
    OnInit();
}

void ViewController::TakeDefaults() {
    const Ref<ViewDefaults> defaults = GetComponent<ViewDefaults>();
    if (!defaults)
        return;
    if (!ShowTransition)
        ShowTransition = defaults->ShowTransition;
    if (!HideTransition)
        HideTransition = defaults->HideTransition;
    // Taken whole or not at all: a single entry of the view's own keeps out all the defaults.
    if (TransitionComponents.empty())
        TransitionComponents = defaults->TransitionComponents;
}

Ref<SceneObject> ViewController::GetFirstFocusableObject() const {
    return FirstFocusableObject ? &FirstFocusableObject->Owner() : nullptr;
}

void ViewController::SetState(ViewState state) {
    // The new state is stored before the hook runs, so the hook already sees it in State().
    // Setting the current state again runs nothing.
    if (std::exchange(m_state, state) == state)
        return;
    switch (state) {
    case ViewState::None: break;
    case ViewState::Showing: OnShowing(); break;
    case ViewState::Shown: OnShown(); break;
    case ViewState::Hiding: OnHiding(); break;
    case ViewState::Hidden: OnHidden(); break;
    }
    OnStateChanged.Raise(*this);
}

void ViewController::SetTransitionComponents(bool inEnabled) {
    for (const Ref<Component>& component : TransitionComponents)
        if (component)
            component->SetEnabled(inEnabled);
}

AddressablesHelper& ViewController::GetAddressablesHelper() {
    if (!m_addressablesHelper)
        m_addressablesHelper = std::make_unique<AddressablesHelper>();
    // The reference holds only until OnDestroy or SetAddressablesHelper drops this helper.
    return *m_addressablesHelper;
}

void ViewController::SetAddressablesHelper(std::unique_ptr<AddressablesHelper> helper) {
    m_addressablesHelper = std::move(helper);
}

} // namespace Orvo::Velmora
