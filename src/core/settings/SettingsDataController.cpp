/*
 * Gives the container the scene's variable list and change event, neither of which is saved; until
 * SetupContainer has run, lookups by id find nothing.
 */
#include "core/settings/SettingsDataController.h"

namespace Orvo::Velmora {

REFLECT(Settings, Component) {
    FIELD(settingsVariables);
    FIELD(settingsChangedEvent);
}

REFLECT(SettingsDataController, SerializedDataController<SettingsData>) {
    FIELD(settings);
}

void SettingsDataController::SetupContainer(SettingsData& container) {
    container.SettingsChangedEvent = settings->SettingsChangedEvent();
    container.SettingsVariables = settings->SettingsVariables();
}

} // namespace Orvo::Velmora
