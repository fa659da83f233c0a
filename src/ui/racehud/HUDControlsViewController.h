// Puts the controls layout that the settings name on screen, and feeds the player's bike from it. A layout is a
// template with a BikeInputData; the touch layouts draw their buttons, the keyboard's draws nothing.
//
// Whatever the layout, every control that the player has at hand rides: under a touch layout the keys and pads ride
// beside it, and under the keys' layout the on-screen controls are there for a pointer, drawn once one is used.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "platform/scene/Template.h"
#include "ui/views/ViewController.h"

namespace Brightwhirl::Handlebar {
class BikeInputData;
}

namespace Orvo::Velmora {
class SettingsData;
}

namespace Platform::UI {
class Graphic;
}

namespace Orvo::VKZ {

class HandlebarRawInputModifier;
class VKZDBControl;

class HUDControlsViewController final : public ViewController {
public:
    struct SettingPrefabBinding {
        Asset<VKZDBControl> Setting; ///< Its id is what the setting holds.
        Asset<Template> Prefab;
    };

    void OnDestroy() override;

    Asset<ObjectIdSettingsVariable> settingVariable;
    Asset<SettingChangedEvent> ControlsChangedEvent;
    std::vector<SettingPrefabBinding> Bindings;
    Asset<Template> KeysPrefab; ///< Keys and pads, beside a layout that does not read them itself.
    /// The on-screen controls beside a layout that reads the keys, drawn while a pointer is in use.
    Asset<Template> PointerPrefab;
    Ref<SettingsData> settings;
    Ref<SceneObject> currentControl;
    Ref<SceneObject> alongsideControl; ///< Of KeysPrefab or PointerPrefab.
    Ref<HandlebarRawInputModifier> humanRawInputModifier;

    void OnLateFrame() override;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    /// A value that no binding has leaves no layout, and the bike with the record it had.
    void SetupControl();
    void SetupAlongside();
    void ShowPointerControls(bool shown, float seconds);

    std::vector<Ref<UI::Graphic>> m_pointerGraphics; ///< Of PointerPrefab's instance.
    bool m_pointerControlsShown = false;
    void OnControlsChanged() { SetupControl(); }
    void Unsubscribe();
};

} // namespace Orvo::VKZ
