// A menu that a player leaves for a screen of its own and comes back to: the entry that he left it by has the focus
// again, as he expects, rather than its first.
#pragma once

#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

/// Opens with the focus on the control that the player last left the view by, which the menu's player state keeps
/// under the view's id through the screens and races in between; on its first opening, on the layout's first.
class FocusKeepingViewController : public ViewController {
public:
    Ref<SceneObject> GetFirstFocusableObject() const override;
    /// Before the next screen takes the focus.
    void OnLeft() override { KeepFocus(); }

protected:
    void OnHiding() override { KeepFocus(); }
    /// Without a hide transition, a view goes straight to hidden.
    void OnHidden() override { KeepFocus(); }

private:
    /// Notes the control that has the focus, when it is one of the view's.
    void KeepFocus() const;
};

} // namespace Orvo::VKZ
