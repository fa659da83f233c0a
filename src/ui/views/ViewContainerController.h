// A view that shows, hides and destroys child views through its own HUD, and keeps track of them. It shows none by
// itself: a subclass calls ShowChild, usually from OnInit.
#pragma once

#include "ui/views/ViewController.h"

namespace Orvo::Velmora {

class ViewContainerController : public ViewController {
public:
    /// In the order in which they were first shown. One that was destroyed behind the container's back is none.
    const std::vector<Ref<ViewController>>& ChildrenList() const { return Children; }
    Ref<ViewController> GetChild(ObjectId ViewControllerId) const;

    /// False when the HUD already holds a view of that id, which is then shown in its place.
    bool ShowChild(Ref<ViewController> childViewController, bool skipTransition);

    void HideChild(Ref<ViewController> childViewController, bool skipTransition);
    void HideChild(ObjectId childViewControllerId, bool skipTransition);
    void HideAll(bool skipTransitions);

    void DestroyChild(Ref<ViewController> childViewController);
    void DestroyChild(ObjectId childViewControllerId);
    void DestroyAll();

    bool HideChildrenOnHiding = true;

protected:
    // Overrides of these three call them too.
    void OnUnInit() override { DestroyAll(); }
    void OnHiding() override;
    /// Heard only from a child that this container has begun to hide.
    virtual void OnChildStateChanged(ViewController& childViewController);

    virtual void OnRemoveChild(ViewController& /*child*/) {}

    void InternalHideChild(ViewController& inViewController, bool skipTransition);
    void InternalDestroyChild(ViewController& inViewController);
    void InternalRemoveChild(ViewController& childViewController);

    std::vector<Ref<ViewController>> Children;

private:
    bool IsChild(Ref<ViewController> view) const;
};

} // namespace Orvo::Velmora
