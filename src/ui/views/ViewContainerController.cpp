/*
 * Keeps the list of children in step with what the HUD does to them. A hide may take time:
 * InternalHideChild subscribes to the child's state and asks the HUD, and OnChildStateChanged
 * drops the child from the list later. A destruction drops the child first and then asks the HUD.
 * Both paths go through InternalRemoveChild, which gives a subclass its OnRemoveChild call.
 */
#include "ui/views/ViewContainerController.h"

#include "ui/views/HUD.h"

namespace Orvo::Velmora {

REFLECT(ViewContainerController, ViewController) {
    FIELD(HideChildrenOnHiding);
}

bool ViewContainerController::IsChild(Ref<ViewController> view) const {
    // Null is turned away first, because the entry of a child destroyed elsewhere is null as well
    // and would match it.
    return view && std::ranges::find(Children, view) != Children.end();
}

Ref<ViewController> ViewContainerController::GetChild(ObjectId ViewControllerId) const {
    for (const Ref<ViewController>& child : Children)
        if (child && child->Id == ViewControllerId)
            return child;
    return nullptr;
}

bool ViewContainerController::ShowChild(Ref<ViewController> childViewController, bool skipTransition) {
    if (!childViewController) {
        Log::Error("Trying to show a null child!");
        return false;
    }
    // A child that is shown again keeps its place in the list. Listing comes before ShowView, so
    // whatever runs inside that call already finds the child here.
    if (!IsChild(childViewController))
        Children.push_back(childViewController);
    return Hud->ShowView(childViewController, skipTransition);
}

void ViewContainerController::HideChild(Ref<ViewController> childViewController, bool skipTransition) {
    if (!childViewController)
        Log::Error("Trying to hide a null child!");
    else if (IsChild(childViewController))
        InternalHideChild(*childViewController, skipTransition);
}

void ViewContainerController::HideChild(ObjectId childViewControllerId, bool skipTransition) {
    if (const Ref<ViewController> child = GetChild(childViewControllerId))
        InternalHideChild(*child, skipTransition);
}

void ViewContainerController::HideAll(bool skipTransitions) {
    // Goes through a copy, newest first, because hiding can remove children from the list during
    // the loop. IsChild is asked for each one again, as hiding one child may have removed another.
    for (const Ref<ViewController>& child : std::vector(Children.rbegin(), Children.rend()))
        if (IsChild(child))
            InternalHideChild(*child, skipTransitions);
}

void ViewContainerController::InternalHideChild(ViewController& inViewController, bool skipTransition) {
    if (inViewController.IsHiding())
        return;
    // Subscribed before the HUD is asked, so that a change of state within HideView is not missed.
    inViewController.OnStateChanged.AddOnce(this, &ViewContainerController::OnChildStateChanged);
    Hud->HideView(inViewController, skipTransition);
}

void ViewContainerController::DestroyChild(Ref<ViewController> childViewController) {
    if (IsChild(childViewController))
        InternalDestroyChild(*childViewController);
}

void ViewContainerController::DestroyChild(ObjectId childViewControllerId) {
    DestroyChild(GetChild(childViewControllerId));
}

void ViewContainerController::DestroyAll() {
    for (const Ref<ViewController>& child : std::vector(Children.rbegin(), Children.rend()))
        DestroyChild(child);
    // Drops the null entries, which DestroyChild passes over.
    Children.clear();
}

void ViewContainerController::InternalDestroyChild(ViewController& inViewController) {
    // The child leaves the list while it is still whole, so OnRemoveChild can use it, and state
    // changes during its destruction no longer reach this container.
    InternalRemoveChild(inViewController);
    Hud->DestroyView(inViewController);
}

void ViewContainerController::InternalRemoveChild(ViewController& childViewController) {
    OnRemoveChild(childViewController);
    childViewController.OnStateChanged.Remove(this, &ViewContainerController::OnChildStateChanged);
    std::erase(Children, &childViewController);
}

void ViewContainerController::OnChildStateChanged(ViewController& childViewController) {
    const ViewState state = childViewController.State();
    // A hidden child with DestroyOnHidden false stays listed, so that it can be shown again or
    // destroyed with the container.
    if (state == ViewState::None || (state == ViewState::Hidden && childViewController.DestroyOnHidden))
        InternalRemoveChild(childViewController);
}

void ViewContainerController::OnHiding() {
    if (HideChildrenOnHiding)
        HideAll(false);
}

} // namespace Orvo::Velmora
