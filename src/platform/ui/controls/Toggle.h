// A control that is on or off, alone or as one choice of a group.
#pragma once

#include "platform/ui/controls/Selectable.h"

namespace Platform::UI {

class ToggleGroup;

class Toggle : public Selectable {
public:
    /// Notifies on a change, after the rest of its group has been switched off.
    void SetIsOn(bool on);
    void SetIsOnSilently(bool on);

    void Activate() override;
    void OnEnable() override;

    bool IsOn = false;
    Ref<SceneObject> OnMark, OffMark; ///< Each is active in its state only.
    Ref<ToggleGroup> Group;           ///< The nearest one above it by default.
    CallList OnChange;                ///< With the new state.
    CallList OnClick;                 ///< With the toggle itself, before it switches; not for a change made by code.
    Signal<bool> Changed;

private:
    void JoinGroup();
    void Switch(bool on, bool notify);
    void ShowMarks() const;
};

/// At most one of its toggles is on.
class ToggleGroup final : public Component {
public:
    Ref<Toggle> ActiveToggle() const;

    bool AllowSwitchOff = false; ///< Whether the player may switch off the one that is on.

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> m_toggles;
};

} // namespace Platform::UI
