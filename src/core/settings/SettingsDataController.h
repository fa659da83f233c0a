// The scene's side of the settings: the list of variables, and the controller that loads and saves their values.
#pragma once

#include "core/playerdata/SerializedDataController.h"
#include "core/settings/SettingsData.h"

namespace Orvo::Velmora {

class Settings final : public Component {
public:
    const std::vector<Asset<SettingsVariableBase>>& SettingsVariables() const { return settingsVariables; }
    const Asset<SettingsEvent>& SettingsChangedEvent() const { return settingsChangedEvent; }

    std::vector<Asset<SettingsVariableBase>> settingsVariables; ///< One that is missing here reads as zero.
    Asset<SettingsEvent> settingsChangedEvent;
};

class SettingsDataController final : public SerializedDataController<SettingsData> {
public:
    Ref<Settings> settings;

private:
    void SetupContainer(SettingsData& container) override;
};

} // namespace Orvo::Velmora
