// A control that can hold the focus. It shows its state by fading the colours of some graphics.
#pragma once

#include "platform/ui/controls/Pointer.h"
#include "platform/ui/drawing/Graphic.h"

namespace Platform::UI {

enum class Direction { Left, Right, Up, Down };

/// What one graphic's colour is multiplied by. Under the mouse it goes part of the way from Normal to Focused.
struct StateColors {
    Ref<Graphic> Target;
    ThemeColor Normal;
    ThemeColor Focused;
    std::optional<ThemeColor> Pressed;  ///< Focused by default.
    std::optional<ThemeColor> Disabled; ///< A fainter Normal by default.
};

class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Hovered, Focused, Pressed, Disabled };

    bool IsUsable() const { return Interactable && IsActiveAndEnabled(); }
    void SetInteractable(bool interactable) { Interactable = interactable; }
    State CurrentState() const;
    /// Gives it the focus.
    void Select();

    /// A click, Confirm while it has the focus, or a shortcut.
    virtual void Activate() {}
    /// A direction was pressed while it has the focus. True keeps the focus from moving.
    virtual bool OnMove(Direction) { return false; }
    /// Each Press is followed by a Release, whatever does the pressing.
    void Press();
    void Release();

    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    bool Interactable = true;
    bool Navigable = true;              ///< False for a control that never takes the focus, as on the race display.
    std::vector<std::string> Shortcuts; ///< Named input buttons that press it, wherever the focus is.
    std::vector<StateColors> Colors;
    Ref<Selectable> Left, Right, Up, Down; ///< Where the focus goes, in place of the nearest control that way.

protected:
    virtual void OnHeldChanged(bool /*held*/) {}

private:
    void Show(State state, float seconds);

    State m_shown = State::Normal;
    int m_presses = 0;
};

} // namespace Platform::UI
