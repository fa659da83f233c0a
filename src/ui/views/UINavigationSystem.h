// Keeps one control in focus for keys and pads: it places the focus when a view asks, restores it when a tap on
// nothing has cleared it, reports changes, and may move a cursor onto it. It runs in real time.
#pragma once

#include "core/foundation/Singleton.h"

namespace Platform::UI {
class EventSystem;
class Rectangle;
} // namespace Platform::UI

namespace Orvo::Velmora {

class UINavigationSystem final : public Singleton<UINavigationSystem> {
public:
    using ChangedSelectedItem = Signal<Ref<SceneObject>>;

    void OnStart() override;
    void OnFrame() override;

    /// The cursor jumps there, where it glides after a move by the player.
    void SetFocusTo(Ref<SceneObject> obj);
    void SetCursorActive(bool active);
    void UpdateControls() { SetCursorActive(isAutoFocusEnabled); }

    Ref<UI::EventSystem> CurrentEventSystem;
    Ref<SceneObject> Cursor;
    float CursorMovementTime = 0.2f; ///< Seconds.
    bool DisabledCursor = true;
    bool isAutoFocusEnabled = true; ///< False skips all the work of a frame.

    ChangedSelectedItem OnChangedSelectedItem;

private:
    void TakeFocus(Ref<SceneObject> object, bool isPlacedByView);
    void MoveCursor();

    Ref<SceneObject> currentFocus;
    Ref<UI::Rectangle> currFocusRectTransform;
    Vec3 targetCursorPosition;
    Vec3 cursorLerpStartPos;
    float cursorLerpStartTime = 0.0f;
    bool focusChanged = false; ///< The cursor has not set off yet.
    bool isFirstFocusableInView = false;
};

} // namespace Orvo::Velmora
