/*
 * Stores the path of the focused control in the player state when the view is left or hidden, and
 * looks that path up again when a view with the same id asks for its first focus.
 */
#include "screens/common/FocusKeepingViewController.h"

#include "career/menu/VKZMainPlayerState.h"
#include "platform/ui/controls/EventSystem.h"
#include "platform/ui/controls/Selectable.h"

namespace Orvo::VKZ {

REFLECT(FocusKeepingViewController, ViewController) {}

Ref<SceneObject> FocusKeepingViewController::GetFirstFocusableObject() const {
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    // Without a player the iterator is a mere default, which the test of player below keeps from
    // being compared.
    const auto kept = player ? player->MenuFocus.find(GetId().GetName()) : MenuFocusPaths::const_iterator();
    if (player && kept != player->MenuFocus.end())
        if (const Ref<SceneObject> last = Owner().FindChild(kept->second)) {
            const Ref<UI::Selectable> control = last->GetComponent<UI::Selectable>();
            // A control that has since been locked or taken out of navigation is passed over for
            // the layout's first.
            if (control && control->IsUsable() && control->Navigable)
                return last;
        }
    return ViewController::GetFirstFocusableObject();
}

void FocusKeepingViewController::KeepFocus() const {
    const Ref<UI::EventSystem> events = UI::EventSystem::Current();
    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    if (!events || !player)
        return;
    // Its path below the view, since the next opening builds the view anew.
    std::string path;
    // Climbs from the focused object to the view, putting each name in front: "Live" inside
    // "Buttons" gives "Buttons/Live". If the focus is outside the view, the climb ends without a
    // match and the path noted earlier stays.
    for (Ref<SceneObject> object = events->Selected(); object; object = object->Parent()) {
        if (object.Get() == &Owner()) {
            if (!path.empty())
                player->MenuFocus[GetId().GetName()] = path;
            return;
        }
        path = path.empty() ? std::string(object->Name()) : std::string(object->Name()) + '/' + path;
    }
}

} // namespace Orvo::VKZ
