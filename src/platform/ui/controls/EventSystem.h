// Carries input to the controls on all canvases, and holds the one selection that keys and pads act on.
// It reads the named buttons Confirm, MenuLeft, MenuRight, MenuUp and MenuDown.
//
// A press of keys or pad that comes while no control can take it, as while a screen fades in or in the frame between
// one screen and the next, waits for the screen that comes, and then acts, in its order, a frame each: a player who
// goes back and straight on down the menu is not made to wait for the screen. Where no screen comes, as while a
// purchase runs, it is dropped, as ever: it was meant for the screen that has not taken it.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform {
struct Touch;
}

namespace Platform::UI {

class EventSystem final : public Component {
public:
    /// The one enabled last, if it still is.
    static Ref<EventSystem> Current();

    /// The object that has the focus. A press on nothing clears it.
    Ref<SceneObject> Selected() const { return m_selected; }
    /// Placed by a screen, the focus stays where it is put until a direction is pressed anew: one held from before,
    /// such as the throttle of a race as the pause menu opens, would carry it on by itself.
    void SetSelected(Ref<SceneObject> object) {
        m_selected = object;
        m_heldDirection.reset();
        m_moves.clear();
    }
    /// The control under the mouse, while the mouse is in use.
    Ref<Selectable> Hovered() const { return m_hovered; }

    /// Asked while a press finds no control: whether a screen that takes keys is on its way in, for which it waits.
    /// The application's view manager answers, for the Runtime that runs.
    static void SetScreenComing(std::function<bool()> isComing);

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    struct PointerPress {
        int FingerId = -1;
        Vec2 Start;
        Ref<SceneObject> Pressed, Dragged;
        bool IsDragging = false;
    };

    struct KeyPress {
        std::string Button;
        Ref<Selectable> Control;
    };

    struct Move {
        Ref<Selectable> From, To;
        Direction By = Direction::Left;
    };

    void FollowMouse();
    void FollowTouch(const Touch& touch);
    void BeginPress(const PointerEvent& event);
    void ContinuePress(PointerPress& press, const PointerEvent& event);
    void EndPress(const PointerPress& press, const PointerEvent& event, bool canClick);

    /// The named buttons that went down together, in this frame or in one before in which nothing took them.
    struct Press {
        std::vector<std::string> Buttons;

        bool Has(std::string_view button) const { return std::ranges::find(Buttons, button) != Buttons.end(); }
    };

    void FollowKeys();
    void ActOn(const Press& press, std::optional<Direction> direction);
    void ReleaseKeys();
    void PressByKey(Selectable& control, std::string_view button);
    bool TryShortcuts(const Press& press);
    std::optional<Direction> TakeDirection();
    void MoveFocus(Selectable& from, Direction direction);
    void Focus(Selectable& control);

    Ref<SceneObject> m_selected;
    Ref<Selectable> m_hovered;
    std::vector<PointerPress> m_pointerPresses;
    std::vector<KeyPress> m_keyPresses;
    std::vector<Ref<Selectable>> m_reachable; ///< By keys, in drawing order.
    Press m_press;                            ///< Of this frame; keeps its memory.
    std::optional<Direction> m_heldDirection;
    /// The focus's steps by a direction, the last on top, as far as they have not been taken back: each opposite step
    /// takes the last one back, so that a way up through a column and down again ends where it began.
    std::vector<Move> m_moves;
    float m_repeatIn = 0.0f;      ///< Seconds.
    int m_framesWithoutFocus = 0; ///< Since a control that could take keys had it.
};

} // namespace Platform::UI
