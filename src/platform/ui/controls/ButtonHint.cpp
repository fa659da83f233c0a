/*
 * Writes the name of the first pad button or key of a binding into the label, late in each frame.
 */
#include "platform/ui/controls/ButtonHint.h"

#include "platform/input/Input.h"

namespace Platform::UI {
namespace {

std::string_view NameOf(Key key) {
    switch (key) {
    case Key::Escape: return "Esc";
    case Key::Left: return "←";
    case Key::Right: return "→";
    case Key::Up: return "↑";
    case Key::Down: return "↓";
    default: return EnumName(key);
    }
}

std::string_view NameOf(PadButton button) {
    // Indexed by the button's value, so the order must follow PadButton; the assertion below
    // checks only the count.
    constexpr std::string_view Names[] = {"A",  "B",  "X",  "Y", "Back", "Start", "LS",
                                          "RS", "LB", "RB", "↑", "↓",    "←",     "→"};
    static_assert(std::size(Names) == size_t(PadButton::Count));
    return Names[size_t(button)];
}

} // namespace

REFLECT(ButtonHint, Component) {
    FIELD(Button);
    FIELD(Target);
}

void ButtonHint::OnLateFrame() {
    const ButtonBinding& binding = Input::BindingOf(Button);
    // A binding without a pad button shows its key even while a pad is in use. With neither, the
    // label keeps its text.
    if (Input::LastUsed() == InputKind::Pad && !binding.Pad.empty())
        Target->SetText(NameOf(binding.Pad.front()));
    else if (!binding.Keys.empty())
        Target->SetText(NameOf(binding.Keys.front()));
}

} // namespace Platform::UI
