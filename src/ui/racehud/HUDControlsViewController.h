// Puts the controls layout that the settings name on screen, and feeds the player's bike from it. A layout is a
// template with a BikeInputData; the touch layouts draw their buttons, the keyboard's draws nothing.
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
    Ref<SettingsData> settings;
    Ref<SceneObject> currentControl;
    Ref<HandlebarRawInputModifier> humanRawInputModifier;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    /// A value that no binding has leaves no layout, and the bike with the record it had.
    void SetupControl();
    void OnControlsChanged() { SetupControl(); }
    void Unsubscribe();
};

} // namespace Orvo::VKZ
