/*
 * Switches a toggle, its marks and, when it goes on, the rest of its group. Changes by click or
 * code meet in Switch, which returns early when nothing changes.
 */
#include "platform/ui/controls/Toggle.h"

namespace Platform::UI {

REFLECT(Toggle, Selectable) {
    FIELD(IsOn);
    FIELD(OnMark);
    FIELD(OffMark);
    FIELD(Group);
    FIELD(OnChange);
    FIELD(OnClick);
    METHOD(SetIsOn);
}

REFLECT(ToggleGroup, Component) {
    FIELD(AllowSwitchOff);
}

void Toggle::SetIsOn(bool on) {
    Switch(on, true);
}

void Toggle::SetIsOnSilently(bool on) {
    Switch(on, false);
}

void Toggle::Activate() {
    OnClick.Invoke(Ref<Toggle>(this));
    // A click on the chosen toggle of a group without AllowSwitchOff calls OnClick and changes
    // nothing.
    if (!IsOn || !Group || Group->AllowSwitchOff)
        SetIsOn(!IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup();
    ShowMarks();
}

void Toggle::JoinGroup() {
    if (!Group)
        Group = GetComponentInParent<ToggleGroup>(true);
    if (!Group)
        return;
    // Removing itself first keeps one entry however often it joins, and dead references go along
    // with it.
    std::erase_if(Group->m_toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
    Group->m_toggles.push_back(this);
}

void Toggle::Switch(bool on, bool notify) {
    if (IsOn == on)
        return;
    IsOn = on;
    ShowMarks();
    // Code may switch a toggle before it is enabled, so it joins here too.
    JoinGroup();
    if (on && Group) {
        // A copy, since a handler may change the group.
        for (const Ref<Toggle>& other : std::vector(Group->m_toggles)) {
            // The list may still hold a toggle whose Group has since been changed, and that one is
            // left alone.
            if (other && other != this && other->Group == Group)
                other->Switch(false, notify);
        }
    }
    if (notify) {
        OnChange.Invoke(on);
        Changed.Raise(on);
    }
}

void Toggle::ShowMarks() const {
    if (OnMark)
        OnMark->SetActive(IsOn);
    if (OffMark)
        OffMark->SetActive(!IsOn);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    const auto active =
        std::ranges::find_if(m_toggles, [](const Ref<Toggle>& toggle) { return toggle && toggle->IsOn; });
    return active == m_toggles.end() ? nullptr : *active;
}

} // namespace Platform::UI
