/*
 * Once a frame the service clears the old edges, lets the device write what happened into m_state,
 * and works out the named axes and buttons from it. The static queries then read these stored
 * results through Self(), so repeated questions within a frame agree. Bindings come from a
 * settings asset that is loaded on first need, either by the frame or by a query. Each named
 * control keeps its own memory between frames, for smoothing keys and for finding edges.
 */
#include "platform/input/Input.h"

#include "platform/assets/AssetStore.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <ranges>

namespace Platform {
namespace {

constexpr float HapticPulseSeconds = 0.08f;
constexpr float DeliberatePadTravel = 0.5f; ///< Less than this may be a worn stick, and is no sign of a player.
constexpr float ReleaseShare = 0.7f;        ///< Of a threshold; keeps a stick at its edge from chattering.

/// A tap that was over within the frame counts too.
template<class Button>
bool AnyDown(const std::vector<Button>& buttons, const ButtonStates<Button>& states) {
    return std::ranges::any_of(buttons, [&](Button button) { return states.Held(button) || states.Pressed(button); });
}

// The sign is set aside because pow of a negative number with a fractional exponent is not a
// number. With a dead zone of 0.15 and an exponent of 2, a travel of -0.575 is halfway through the
// live range, and gives -0.25.
float Shape(float travel, const AxisBinding& binding) {
    const float beyondDeadZone = Math::InverseLerp(binding.DeadZone, 1.0f, std::abs(travel));
    return std::copysign(std::pow(beyondDeadZone, binding.Exponent), travel);
}

} // namespace

Input::Input(std::unique_ptr<InputDevice> device) : m_device(std::move(device)) {}

ScriptedInputDevice& Input::Script() {
    auto* script = dynamic_cast<ScriptedInputDevice*>(Self().m_device.get());
    if (!script)
        throw std::logic_error("Input does not run on a script");
    return *script;
}

void Input::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    // HasFocus lasts across frames, so it has to be remembered before Poll may change it.
    const bool hadFocus = m_state.HasFocus;
    // Must come before Poll, or it would wipe the edges and movements that Poll has just written.
    m_state.BeginFrame();
    m_device->Poll(m_state);
    if (m_state.QuitRequested)
        Runtime::Current().RequestQuit();
    if (m_state.LowMemory)
        Runtime::Current().OnLowMemory.Raise();
    if (m_state.HasFocus != hadFocus)
        Runtime::Current().SetFocus(m_state.HasFocus);

    // The loops below visit only what the settings have put in the maps.
    LoadSettingsOnce();
    for (auto& [name, axis] : m_axes)
        Update(axis);
    for (auto& [name, button] : m_buttons)
        Update(button);
    NoteLastUsed();
}

void Input::LoadSettingsOnce() {
    // While the asset does not exist the flag stays false, and the next frame or query looks
    // again.
    if (m_settingsLoaded || !Assets().Exists(SettingsAddress))
        return;
    // Set before loading, so a load that throws is not tried again.
    m_settingsLoaded = true;
    const Asset<InputSettings> settings = Assets().Load<InputSettings>(SettingsAddress);
    for (const auto& [name, binding] : settings->Axes)
        m_axes[name].Binding = binding;
    for (const auto& [name, binding] : settings->Buttons)
        m_buttons[name].Binding = binding;
}

const Input::NamedAxis& Input::FindAxis(std::string_view name) {
    LoadSettingsOnce();
    const auto axis = m_axes.find(name);
    if (axis == m_axes.end())
        throw DataError(fmt::format("{0} has no axis \"{1}\"", SettingsAddress, name));
    return axis->second;
}

const Input::NamedButton& Input::FindButton(std::string_view name) {
    LoadSettingsOnce();
    const auto button = m_buttons.find(name);
    if (button == m_buttons.end())
        throw DataError(fmt::format("{0} has no button \"{1}\"", SettingsAddress, name));
    return button->second;
}

float Input::Axis(std::string_view name) {
    const NamedAxis& axis = Self().FindAxis(name);
    return Self().Combine(axis.Binding, axis.Keys);
}

// The direction of the keys is worked out afresh here, so they jump straight to -1, 0 or 1; the
// pad keeps its dead zone and curve.
float Input::RawAxis(std::string_view name) {
    const AxisBinding& binding = Self().FindAxis(name).Binding;
    return Self().Combine(binding, Self().KeyDirection(binding));
}

bool Input::Held(std::string_view button) {
    return Self().FindButton(button).Held;
}

bool Input::Pressed(std::string_view button) {
    return Self().FindButton(button).Pressed;
}

bool Input::Released(std::string_view button) {
    return Self().FindButton(button).Released;
}

// Named buttons are asked as well because a trigger or stick past its threshold is a press that
// neither set of buttons knows. Mouse buttons do not count.
bool Input::AnyPressed() {
    return State().Keys.AnyPressed() || State().PadButtons.AnyPressed() ||
           std::ranges::any_of(Self().m_buttons | std::views::values, &NamedButton::Pressed);
}

void Input::PressedButtons(std::vector<std::string>& names) {
    names.clear();
    for (const auto& [name, button] : Self().m_buttons)
        if (button.Pressed)
            names.push_back(name);
}

const ButtonBinding& Input::BindingOf(std::string_view button) {
    return Self().FindButton(button).Binding;
}

float Input::KeyDirection(const AxisBinding& binding) const {
    const bool positive = AnyDown(binding.Positive, m_state.Keys) || AnyDown(binding.PadPositive, m_state.PadButtons);
    const bool negative = AnyDown(binding.Negative, m_state.Keys) || AnyDown(binding.PadNegative, m_state.PadButtons);
    // Both sides down cancel out to 0.
    return float(positive - negative);
}

float Input::Combine(const AxisBinding& binding, float keys) const {
    const float pad = Shape(m_state.Axis(binding.Pad), binding) * binding.Scale;
    // On a tie the keys win. Smoothed keys at -0.3 against a pad at 0.5 give 0.5, not the sum.
    const float value = std::abs(pad) > std::abs(keys) ? pad : keys;
    switch (binding.Mouse) {
    case MouseAxis::X: return value + m_state.MouseDelta.x * binding.Scale;
    case MouseAxis::Y: return value + m_state.MouseDelta.y * binding.Scale;
    case MouseAxis::Wheel: return value + m_state.Scroll.y * binding.Scale;
    default: return value;
    }
}

void Input::Update(NamedAxis& axis) const {
    const float direction = KeyDirection(axis.Binding);
    // With Rise at 3 and a frame of 0.1 seconds, turning round from -1 gives 0.3 with Snap and
    // -0.7 without.
    if (axis.Binding.Snap && direction * axis.Keys < 0.0f)
        axis.Keys = 0.0f;
    const float rate = direction == 0.0f ? axis.Binding.Fall : axis.Binding.Rise;
    axis.Keys = Math::MoveTowards(axis.Keys, direction, rate * Time::UnscaledDelta());
}

void Input::Update(NamedButton& button) const {
    const ButtonBinding& binding = button.Binding;
    const bool wasHeld = button.Held, axisWasHeld = button.AxisHeld;
    // Dividing by the threshold lets one comparison serve both signs, so the threshold must not be
    // zero. At -0.6 the hold begins below -0.6 and lasts until the axis is back at about -0.42.
    button.AxisHeld = m_state.Axis(binding.Axis) / binding.Threshold > (axisWasHeld ? ReleaseShare : 1.0f);
    button.Held = button.AxisHeld;
    button.Pressed = button.AxisHeld && !axisWasHeld;
    const auto gather = [&button](const auto& controls, const auto& states, bool presses) {
        for (const auto control : controls) {
            button.Held |= states.Held(control);
            button.Pressed |= presses && states.Pressed(control);
        }
    };
    // Alt takes away only the press: the button still becomes Held, and Released later.
    gather(binding.Keys, m_state.Keys, !AltHeld(m_state));
    gather(binding.Pad, m_state.PadButtons, true);
    // A tap within one frame was not held before and is not held now, so its press has to count
    // for the release to show.
    button.Released = (wasHeld || button.Pressed) && !button.Held;
}

bool Input::AltHeld(const InputState& state) {
    return std::ranges::any_of(std::array{Key::LeftAlt, Key::RightAlt},
                               [&state](Key alt) { return state.Keys.Held(alt) || state.Keys.Released(alt); });
}

// The first kind that matches wins, keyboard before pad before pointer, and a frame without input
// keeps the last answer.
void Input::NoteLastUsed() {
    const auto isPushed = [](float travel) { return std::abs(travel) > DeliberatePadTravel; };
    if (m_state.Keys.AnyPressed())
        m_lastUsed = InputKind::Keyboard;
    else if (m_state.PadButtons.AnyPressed() || std::ranges::any_of(m_state.PadAxes, isPushed))
        m_lastUsed = InputKind::Pad;
    else if (!m_state.Touches.All().empty() || m_state.MouseDelta != Vec2())
        m_lastUsed = InputKind::Pointer;
}

void Input::PlayHaptic(float amplitude, float frequency) {
    // Both motors are at full strength halfway, so that no frequency feels weaker than another.
    const float strength = amplitude > 0.0f ? std::min(amplitude, 1.0f) : 0.0f;
    const float pitch = frequency > 0.0f ? std::min(frequency, 1.0f) : 0.0f;
    // A frequency of 0.25 gives the heavy motor full strength and the light one half; at 1 only
    // the light one runs.
    Self().m_device->Rumble(strength * Math::Clamp01(2.0f - 2.0f * pitch), strength * Math::Clamp01(2.0f * pitch),
                            HapticPulseSeconds);
}

} // namespace Platform
