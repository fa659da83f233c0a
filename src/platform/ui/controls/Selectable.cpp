/*
 * Works out a control's state from its flags, its press count and the event system, and fades its
 * graphics when that differs from the state last shown. Pointer events and other callers of Press
 * and Release only move the count, which the next late frame turns into colours. OnEnable shows
 * the state at once, and OnDisable ends whatever hold is left.
 */
#include "platform/ui/controls/Selectable.h"

#include "platform/ui/controls/EventSystem.h"

namespace Platform::UI {
namespace {

constexpr float StateFadeSeconds = 0.08f;
constexpr float HoverShare = 0.25f;
constexpr float DisabledOpacity = 0.4f;

Color ColorFor(const StateColors& colors, Selectable::State state) {
    using enum Selectable::State;
    switch (state) {
    // A channel with 1.0 in Normal and 0.6 in Focused shows 0.9 here.
    case Hovered: return Math::Lerp(colors.Normal, colors.Focused, HoverShare);
    case Focused: return colors.Focused;
    case Pressed: return colors.Pressed.value_or(colors.Focused);
    // Without a colour of its own, a Normal with alpha 0.5 fades to 0.2.
    case Disabled: return colors.Disabled.value_or(colors.Normal.WithAlpha(colors.Normal.A * DisabledOpacity));
    default: return colors.Normal;
    }
}

} // namespace

REFLECT(StateColors) {
    FIELD(Target);
    FIELD(Normal);
    FIELD(Focused);
    FIELD(Pressed);
    FIELD(Disabled);
}

REFLECT(Selectable, Component) {
    FIELD(Interactable);
    FIELD(Navigable);
    FIELD(Shortcuts);
    FIELD(Colors);
    FIELD(Left);
    FIELD(Right);
    FIELD(Up);
    FIELD(Down);
    METHOD(SetInteractable);
    METHOD(Select);
    METHOD(Activate);
}

// The order of the tests is the priority: a disabled control never looks pressed, and a press
// hides the focus, which in turn hides the hover.
Selectable::State Selectable::CurrentState() const {
    if (!Interactable)
        return State::Disabled;
    if (m_presses > 0)
        return State::Pressed;
    const Ref<EventSystem> events = EventSystem::Current();
    if (events && events->Selected() == &Owner())
        return State::Focused;
    return events && events->Hovered() == this ? State::Hovered : State::Normal;
}

void Selectable::Select() {
    if (const Ref<EventSystem> events = EventSystem::Current())
        events->SetSelected(Owner());
}

void Selectable::Press() {
    // Presses are counted since a pointer and a key may hold it together. Two presses and one
    // release still leave it held.
    if (m_presses++ == 0)
        OnHeldChanged(true);
}

void Selectable::Release() {
    // A release without a press is ignored, as when OnPointerDown refused an unusable control but
    // the pointer still comes up.
    if (m_presses > 0 && --m_presses == 0)
        OnHeldChanged(false);
}

void Selectable::OnEnable() {
    Show(CurrentState(), 0.0f);
}

void Selectable::OnLateFrame() {
    if (const State state = CurrentState(); state != m_shown)
        Show(state, StateFadeSeconds);
}

void Selectable::OnDisable() {
    // Several holds shrink to one, so that the single Release below ends them all and reports it
    // once. With none, nothing is reported.
    m_presses = std::min(m_presses, 1);
    Release();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsUsable())
        return;
    // A part that takes no focus of its own, as a setting's arrow, focuses the control that it is part of, so that the
    // highlight stays on what the pointer acts on.
    for (Ref<SceneObject> object = &Owner(); object; object = object->Parent()) {
        const Ref<Selectable> control = object->GetComponent<Selectable>();
        if (control && control->Navigable && control->IsUsable()) {
            control->Select();
            break;
        }
    }
    Press();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    Release();
}

void Selectable::OnPointerClick(const PointerEvent&) {
    if (IsUsable())
        Activate();
}

void Selectable::Show(State state, float seconds) {
    m_shown = state;
    for (const StateColors& colors : Colors) {
        if (colors.Target)
            colors.Target->CrossFadeColor(ColorFor(colors, state), seconds);
    }
}

} // namespace Platform::UI
