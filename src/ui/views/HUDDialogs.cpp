// The HUD's dialogs, and the views to which they belong.
#include "ui/views/HUD.h"

namespace Orvo::Velmora {

bool HUD::ShowDialog(const Asset<DBDialog>& dialogData, Ref<DialogViewController>& inDialogViewController,
                     Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                     DialogCallback cancelCallback) {
    // When the id is taken, the caller's reference now names the view that holds it. That view is
    // shown but gets neither these callbacks nor a binding to this parent.
    if (!ShowView(inDialogViewController, false))
        return false;
    inDialogViewController->Setup(dialogData, std::move(confirmCallback), std::move(cancelCallback));
    AddDialogBinding(inDialogViewController, inParentViewController);
    return true;
}

Ref<DialogViewController> HUD::ShowDialog(const Asset<DBDialog>& dialogData, const Asset<Template>& prefab, ObjectId id,
                                          Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                                          DialogCallback cancelCallback) {
    // Here a taken id does not end the call: the dialog that holds it is set up again with the new
    // callbacks and gains a further binding.
    const auto dialog = ShowView(prefab, id, false).As<DialogViewController>();
    if (dialog) {
        dialog->Setup(dialogData, std::move(confirmCallback), std::move(cancelCallback));
        AddDialogBinding(dialog, inParentViewController);
    }
    return dialog;
}

Ref<DialogViewController> HUD::ShowDialog(const Asset<DBDialog>& dialogData, const Asset<Template>& prefab,
                                          Ref<ViewController> inParentViewController, DialogCallback confirmCallback,
                                          DialogCallback cancelCallback) {
    return ShowDialog(dialogData, prefab, ObjectId::Invalid, inParentViewController, std::move(confirmCallback),
                      std::move(cancelCallback));
}

bool HUD::HideDialog(Ref<DialogViewController> dialogViewController) {
    // A refused hide leaves the binding in place, so the dialog still goes with its parent.
    if (!HideView(dialogViewController, false))
        return false;
    RemoveDialogBindingOfDialog(dialogViewController);
    return true;
}

void HUD::AddDialogBinding(Ref<DialogViewController> inDialogViewController,
                           Ref<ViewController> inParentViewController) {
    // The parent may be null. Such an entry matches no lookup by view, since those compare with
    // the address of an existing object.
    DialogBindings.push_back({inDialogViewController, inParentViewController});
}

void HUD::RemoveDialogBindingOfDialog(Ref<DialogViewController> inDialogViewController) {
    // Erases every entry of this dialog, as one that was shown repeatedly may have several.
    std::erase_if(DialogBindings,
                  [&](const DialogViewBinding& binding) { return binding.Dialog == inDialogViewController; });
}

/// The most recent comes first.
std::vector<HUD::DialogViewBinding> HUD::RemoveAllDialogBindings(const ViewController& inViewController) {
    // Compares the object itself and not its id, so a twin with the same id keeps its dialogs.
    const auto belongs = [&](const DialogViewBinding& binding) { return binding.ViewController == &inViewController; };
    std::vector<DialogViewBinding> removed;
    // Must run before the erase, which empties the list of these entries. With A bound first and B
    // second, the result is B, A.
    std::copy_if(DialogBindings.rbegin(), DialogBindings.rend(), std::back_inserter(removed), belongs);
    std::erase_if(DialogBindings, belongs);
    return removed;
}

Ref<DialogViewController> HUD::DialogOf(const ViewController& view) const {
    // Scans from the oldest binding and skips entries whose dialog is empty. With A bound before
    // B, the answer is A.
    for (const DialogViewBinding& binding : DialogBindings)
        if (binding.ViewController == &view && binding.Dialog)
            return binding.Dialog;
    return nullptr;
}

void HUD::HideDialogs(const ViewController& inViewController) {
    // The bindings have left the list before the first dialog is hidden, so a change to
    // DialogBindings during a hide cannot disturb this loop.
    for (const DialogViewBinding& binding : RemoveAllDialogBindings(inViewController))
        HideView(binding.Dialog, false);
}

void HUD::DestroyDialogs(const ViewController& inViewController) {
    // Walks a detached list too, newest dialog first.
    for (const DialogViewBinding& binding : RemoveAllDialogBindings(inViewController))
        DestroyView(binding.Dialog);
}

} // namespace Orvo::Velmora
