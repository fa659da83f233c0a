/*
 * Turns each frame's mouse, touch, key and pad input into calls on the controls under the pointer
 * or with the focus. Only the current event system does so, following the mouse first, then the
 * touches, then the keys. Pointer presses are kept by finger and key presses by button until they
 * end, so that the release goes to what was pressed. Keys act on the reachable controls found in
 * the same frame; presses that come while a screen is on its way wait in a service that all event
 * systems share.
 */
#include "platform/ui/controls/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/controls/Navigation.h"
#include "platform/ui/controls/ScrollView.h"

#include <deque>

namespace Platform::UI {
namespace {

constexpr float DragStartPixels = 10.0f;
constexpr float RepeatDelay = 0.4f, RepeatInterval = 0.1f; ///< Seconds, of a held direction.
constexpr std::string_view ConfirmButton = "Confirm";
// In the order of Direction, since an index here is cast to one and back.
constexpr std::string_view DirectionButtons[] = {"MenuLeft", "MenuRight", "MenuUp", "MenuDown"};
/// After the control with the focus went, as long as the next screen may take to be asked for.
constexpr int FramesBetweenScreens = 3;

Ref<EventSystem> g_current;

/// The presses that wait for a screen, for whichever event system runs once it comes: a loading screen has its own.
class WaitingPresses final : public Service {
public:
    /// More would be a player's hammering on a button, carried over to a screen that he has not seen yet.
    static constexpr size_t Most = 4;

    std::deque<std::vector<std::string>> Presses;
    std::function<bool()> IsScreenComing;
};

// When a press holds several directions, the first in the table wins.
std::optional<Direction> DirectionOf(const auto& press) {
    for (int index = 0; const std::string_view button : DirectionButtons) {
        if (press.Has(button))
            return Direction(index);
        ++index;
    }
    return std::nullopt;
}

/// The nearest object, from this one upwards, with an enabled handler of that kind.
template<class Handler>
Ref<SceneObject> FindListener(Ref<SceneObject> object) {
    // A disabled handler doesn't count, so the search goes on to the parent.
    const auto listens = [](Component& component) { return component.IsEnabled() && component.Is<Handler>(); };
    while (object && !std::ranges::any_of(object->Components(), listens))
        object = object->Parent();
    return object;
}

// A null object is told nothing, so callers can pass on a failed search as it is.
template<class Handler>
void Tell(Ref<SceneObject> object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    // By index, since a handler may add components or destroy the object.
    for (size_t index = 0; object && index < object->Components().size(); ++index) {
        Component& component = object->Components()[index];
        if (auto* handler = dynamic_cast<Handler*>(&component); handler && component.IsEnabled())
            (handler->*method)(event);
    }
}

} // namespace

REFLECT(EventSystem, Component) {}

Ref<EventSystem> EventSystem::Current() {
    return g_current;
}

void EventSystem::SetScreenComing(std::function<bool()> isComing) {
    Runtime::Use<WaitingPresses>().IsScreenComing = std::move(isComing);
}

void EventSystem::OnEnable() {
    g_current = this;
}

void EventSystem::OnDisable() {
    // Another event system may have been enabled since and must stay current.
    if (g_current == this)
        g_current = nullptr;
    // The list is emptied before the loop, so a handler that changes it can't disturb the
    // iteration or cause a second release.
    for (const KeyPress& press : std::exchange(m_keyPresses, {})) {
        if (press.Control)
            press.Control->Release();
    }
    // What was pressed is let go without a click.
    for (const PointerPress& press : std::exchange(m_pointerPresses, {}))
        EndPress(press, {press.FingerId, press.Start, {}}, false);
}

void EventSystem::OnFrame() {
    // Takes over after the current one was disabled: the first to run a frame becomes current.
    if (!g_current)
        g_current = this;
    if (g_current != this)
        return;
    FollowMouse();
    for (const Touch& touch : Input::Touches())
        FollowTouch(touch);
    FollowKeys();
}

void EventSystem::FollowMouse() {
    const bool hasScrolled = Input::Scroll() != Vec2();
    if (Input::LastUsed() != InputKind::Pointer)
        m_hovered = nullptr;
    // A still mouse costs no raycast. The hover stays as it was, or stays cleared after keys or a
    // pad were used, until the mouse moves or scrolls.
    if (Input::MouseDelta() == Vec2() && !hasScrolled)
        return;
    const Ref<SceneObject> hit = Raycast(Input::MousePosition());
    m_hovered = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    if (const Ref<SceneObject> scrolled = hasScrolled ? FindListener<ScrollView>(hit) : nullptr)
        scrolled->GetComponent<ScrollView>()->OnWheel(Input::Scroll());
}

void EventSystem::FollowTouch(const Touch& touch) {
    const PointerEvent event{touch.FingerId, touch.Position, touch.Delta};
    if (touch.Phase == TouchPhase::Began)
        return BeginPress(event);
    // A finger can be unknown here, for example when its press was ended by OnDisable.
    const auto press = std::ranges::find(m_pointerPresses, touch.FingerId, &PointerPress::FingerId);
    if (press == m_pointerPresses.end())
        return;
    if (!touch.IsOver())
        return ContinuePress(*press, event);
    // Copied and erased before any handler runs: one that disables this event system would
    // otherwise have the same press ended twice.
    const PointerPress ended = *press;
    m_pointerPresses.erase(press);
    EndPress(ended, event, touch.Phase == TouchPhase::Ended);
}

void EventSystem::BeginPress(const PointerEvent& event) {
    const Ref<SceneObject> hit = Raycast(event.Position);
    const Ref<SceneObject> pressed = FindListener<PointerHandler>(hit);
    // The handlers for pressing and dragging are sought apart: on a button in a list, the button
    // is pressed and the list is what a drag would move. The press is stored before the handler is
    // told, so that OnDisable can end it if the handler leads there.
    m_pointerPresses.push_back({event.FingerId, event.Position, pressed, FindListener<DragHandler>(hit)});
    // A press beside every control drops the focus.
    if (!FindListener<Selectable>(hit))
        m_selected = nullptr;
    Tell(pressed, &PointerHandler::OnPointerDown, event);
}

void EventSystem::ContinuePress(PointerPress& press, const PointerEvent& event) {
    // A copy, because the handlers told below may empty the list that `press` refers into.
    const Ref<SceneObject> dragged = press.Dragged;
    // The distance counts only until the drag starts: a finger that moves 6 pixels and then 12
    // starts dragging at 12, and still drags when it comes back to 3.
    if (!dragged || (!press.IsDragging && Math::Distance(press.Start, event.Position) < DragStartPixels))
        return;
    press.IsDragging = true;
    // Dragging a list by one of its buttons lets go of the button.
    if (press.Pressed != dragged)
        Tell(std::exchange(press.Pressed, nullptr), &PointerHandler::OnPointerUp, event);
    Tell(dragged, &DragHandler::OnDrag, event);
}

void EventSystem::EndPress(const PointerPress& press, const PointerEvent& event, bool canClick) {
    // A click needs the finger to come up over the handler that it went down on. This is settled
    // before OnPointerUp, which may move or destroy the object.
    const bool clicks =
        canClick && !press.IsDragging && FindListener<PointerHandler>(Raycast(event.Position)) == press.Pressed;
    Tell(press.Pressed, &PointerHandler::OnPointerUp, event);
    if (clicks)
        Tell(press.Pressed, &PointerHandler::OnPointerClick, event);
    if (press.IsDragging)
        Tell(press.Dragged, &DragHandler::OnDragEnd, event);
}

void EventSystem::FollowKeys() {
    // Ahead of the early return, since a button can come up in a frame without any press.
    ReleaseKeys();
    const Ref<Selectable> focus = m_selected ? m_selected->GetComponent<Selectable>() : nullptr;
    // Counts 1 to 3 mean that the focus has just gone. The cap of 4 ends that span and keeps the
    // count from growing without limit.
    m_framesWithoutFocus =
        focus && focus->IsUsable() ? 0 : std::min(m_framesWithoutFocus + 1, FramesBetweenScreens + 1);
    WaitingPresses& waiting = Runtime::Use<WaitingPresses>();
    std::optional<Direction> direction = TakeDirection();
    const bool pressed = Input::AnyPressed();
    if (!direction && !pressed && waiting.Presses.empty())
        return;
    FindReachable(m_reachable);
    m_press.Buttons.clear();
    if (pressed)
        Input::PressedButtons(m_press.Buttons);
    if (m_reachable.empty() || !waiting.Presses.empty()) {
        // A press waits behind those that wait, and while nothing can take it if a screen is to come: one on its way
        // in, or the next one just after the focus's went.
        const bool isComing = waiting.IsScreenComing && waiting.IsScreenComing();
        const bool hasJustGone = m_framesWithoutFocus > 0 && m_framesWithoutFocus <= FramesBetweenScreens;
        // Nothing can take a press and no screen is expected, so those that wait are dropped along
        // with this one.
        if (m_reachable.empty() && !isComing && !hasJustGone) {
            waiting.Presses.clear();
            return;
        }
        // The repeat of a held direction brings no pressed buttons and so never joins the queue.
        // Presses beyond the fourth are lost.
        if (!m_press.Buttons.empty() && waiting.Presses.size() < WaitingPresses::Most)
            waiting.Presses.push_back(m_press.Buttons);
        if (m_reachable.empty() || isComing)
            return;
        // One waiting press is played each frame, the oldest first. If Confirm waits and MenuDown
        // is pressed now, Confirm acts in this frame and MenuDown in a later one.
        m_press.Buttons = std::move(waiting.Presses.front());
        waiting.Presses.pop_front();
        direction = DirectionOf(m_press);
        // The replayed direction repeats only if its button is still down. Otherwise the held
        // direction is cleared, even one that TakeDirection took in this frame.
        if (direction && Input::Held(DirectionButtons[int(*direction)]))
            m_heldDirection = direction;
        else
            m_heldDirection.reset();
        m_repeatIn = RepeatDelay;
    }
    ActOn(m_press, direction);
}

void EventSystem::ActOn(const Press& press, std::optional<Direction> direction) {
    // Shortcuts come before the focus, so a control that lists Confirm among them gets it ahead of
    // the focused one.
    if (TryShortcuts(press) || (!direction && !press.Has(ConfirmButton)))
        return;

    const auto isFocused = [this](const Ref<Selectable>& control) { return m_selected == &control->Owner(); };
    const auto isNavigable = [](const Ref<Selectable>& control) { return control->Navigable; };
    // A focus that isn't among the reachable controls counts as lost. The press then only sets the
    // focus on the first navigable control and activates nothing. With a focus, Confirm goes
    // before a direction.
    if (const auto focused = std::ranges::find_if(m_reachable, isFocused); focused != m_reachable.end()) {
        if (press.Has(ConfirmButton))
            PressByKey(**focused, ConfirmButton);
        else
            MoveFocus(**focused, *direction);
    } else if (const auto first = std::ranges::find_if(m_reachable, isNavigable); first != m_reachable.end()) {
        // The focus was lost, and a screen must never be dead to the keys.
        Focus(**first);
    }
}

void EventSystem::ReleaseKeys() {
    // Backwards, so that erasing doesn't shift what is still to be visited. The second bound
    // covers a release that shortens the list: if it is emptied at index 2, index 1 fails the test
    // and the loop ends.
    for (size_t index = m_keyPresses.size(); index-- > 0 && index < m_keyPresses.size();) {
        if (Input::Held(m_keyPresses[index].Button))
            continue;
        // Taken out of the list before the release, so that a handler that leads to OnDisable
        // can't release it again.
        const Ref<Selectable> control = m_keyPresses[index].Control;
        m_keyPresses.erase(m_keyPresses.begin() + index);
        if (control)
            control->Release();
    }
}

void EventSystem::PressByKey(Selectable& control, std::string_view button) {
    // Stored first, so that the release is known even if Press disables this event system. The
    // control activates on the press, not on the release, unless Press destroyed it.
    m_keyPresses.push_back({std::string(button), control});
    control.Press();
    if (control.IsAlive())
        control.Activate();
}

/// Only the topmost control gets a key that several ask for.
bool EventSystem::TryShortcuts(const Press& press) {
    for (const Ref<Selectable>& control : m_reachable | std::views::reverse) {
        for (const std::string& button : control->Shortcuts) {
            if (press.Has(button)) {
                // The search ends with this call, as its handlers may change the list and the
                // control being looped over.
                PressByKey(*control, button);
                return true;
            }
        }
    }
    return false;
}

/// A direction that was pressed in this frame, or has been held long enough to repeat.
std::optional<Direction> EventSystem::TakeDirection() {
    for (int index = 0; const std::string_view button : DirectionButtons) {
        // A new press replaces the held direction and starts the longer delay, so holding a button
        // moves at 0, 0.4, 0.5 and 0.6 seconds, as near as frames allow.
        if (Input::Pressed(button)) {
            m_repeatIn = RepeatDelay;
            return m_heldDirection = Direction(index);
        }
        ++index;
    }
    if (m_heldDirection && !Input::Held(DirectionButtons[int(*m_heldDirection)]))
        m_heldDirection.reset();
    // Unscaled time, so that menus repeat at the same pace when the game's time is slowed or
    // stopped.
    m_repeatIn -= Time::UnscaledDelta();
    if (!m_heldDirection || m_repeatIn > 0.0f)
        return std::nullopt;
    m_repeatIn = RepeatInterval;
    return m_heldDirection;
}

void EventSystem::MoveFocus(Selectable& from, Direction direction) {
    // A control that uses the direction itself keeps the focus.
    if (from.OnMove(direction))
        return;
    constexpr Direction Opposite[] = {Direction::Right, Direction::Left, Direction::Down, Direction::Up};
    constexpr size_t MostMoves = 32;
    // True when this move undoes the last one: after Right led from A to B, Left at B offers A to
    // FindNeighbour as the way back.
    const bool isBack = !m_moves.empty() && m_moves.back().To == &from && Opposite[int(m_moves.back().By)] == direction;
    const Ref<Selectable> back = isBack ? m_moves.back().From : nullptr;
    const Ref<Selectable> neighbour = FindNeighbour(from, direction, m_reachable, back.Get());
    if (!neighbour)
        return;
    Focus(*neighbour);
    // Removing the move lets the way back go on. After Right from A to B and on to C, Left returns
    // to B and leaves A to B as the last move, so another Left offers A. Storing the return
    // instead would make Right the way back.
    if (isBack && neighbour == back.Get()) {
        m_moves.pop_back();
        return;
    }
    // The oldest move is forgotten, so the history stays at 32.
    if (m_moves.size() == MostMoves)
        m_moves.erase(m_moves.begin());
    m_moves.push_back({&from, neighbour, direction});
}

void EventSystem::Focus(Selectable& control) {
    m_selected = control.Owner();
    // A control inside a scroll view that follows the focus may be out of sight, so it is brought
    // into view.
    if (const Ref<ScrollView> scroll = control.GetComponentInParent<ScrollView>(); scroll && scroll->FollowsFocus)
        scroll->Reveal(Rectangle::Of(control.Owner()));
}

} // namespace Platform::UI
