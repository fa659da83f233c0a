/*
 * Once a frame, compares the event system's selection with the remembered focus and brings the two
 * back together, in whichever direction applies. Both directions end in TakeFocus, which just
 * records the target and sets focusChanged; MoveCursor consumes that flag later to start a glide.
 * While DisabledCursor is set, the focus is still kept but the cursor is not moved.
 */
#include "ui/views/UINavigationSystem.h"

#include "platform/ui/controls/EventSystem.h"

namespace Orvo::Velmora {

REFLECT(UINavigationSystem, Singleton<UINavigationSystem>) {
    FIELD(CurrentEventSystem);
    FIELD(Cursor);
    FIELD(CursorMovementTime);
    FIELD(DisabledCursor);
    FIELD(isAutoFocusEnabled);
}

void UINavigationSystem::OnStart() {
    Cursor->SetActive(!DisabledCursor);
    UpdateControls();
}

void UINavigationSystem::OnFrame() {
    if (!isAutoFocusEnabled)
        return;
    if (!CurrentEventSystem->Selected() && currentFocus)
        SetFocusTo(currentFocus);
    if (const Ref<SceneObject> selected = CurrentEventSystem->Selected(); selected && selected != currentFocus) {
        TakeFocus(selected, false);
        OnChangedSelectedItem.Raise(selected);
    }
    if (!DisabledCursor)
        MoveCursor();
}

void UINavigationSystem::SetFocusTo(Ref<SceneObject> obj) {
    // Compared before SetSelected, after which the two would be equal and no observer would be
    // told.
    if (obj.Get() != CurrentEventSystem->Selected().Get())
        OnChangedSelectedItem.Raise(obj);
    CurrentEventSystem->SetSelected(obj);
    TakeFocus(obj, true);
}

void UINavigationSystem::TakeFocus(Ref<SceneObject> object, bool isPlacedByView) {
    currentFocus = object;
    currFocusRectTransform = object ? &UI::Rectangle::Of(*object) : nullptr;
    focusChanged = true;
    isFirstFocusableInView = isPlacedByView;
}

void UINavigationSystem::SetCursorActive(bool active) {
    if (!DisabledCursor)
        Cursor->SetActive(active);
}

void UINavigationSystem::MoveCursor() {
    const bool hasFocus = currentFocus && currentFocus->IsActiveSelf();
    Cursor->SetActive(hasFocus);
    if (!hasFocus)
        return;
    Transform& cursor = Cursor->GetTransform();
    // The glide sets off from wherever the cursor is now, so a focus change in mid-glide causes no
    // jump.
    if (std::exchange(focusChanged, false)) {
        cursorLerpStartPos = cursor.Position();
        cursorLerpStartTime = Time::RealNow();
    }

    // The centre is in the rectangle's own units, hence the scale: a centre of (50, 0) at scale 2
    // puts the target 100 to the right of the object's position.
    const Vec2 center = currFocusRectTransform->LocalRect().Center();
    const Transform& focus = currentFocus->GetTransform();
    targetCursorPosition = Vec3(Vec2(focus.Position()) + center * Vec2(focus.Scale()), 0.0f);

    const float elapsed = Time::RealNow() - cursorLerpStartTime;
    // At 0.05 of 0.2 seconds the cursor is a quarter of the way. A movement time of zero ends here
    // too, before the division.
    if (isFirstFocusableInView || elapsed >= CursorMovementTime)
        cursor.SetPosition(targetCursorPosition);
    else
        cursor.SetPosition(Math::Lerp(cursorLerpStartPos, targetCursorPosition, elapsed / CursorMovementTime));
}

} // namespace Orvo::Velmora
