/*
 * Describes the option assets and their events to reflection, and raises an option's change event
 * with its id.
 */
#include "core/settings/SettingsVariable.h"

namespace Orvo::Velmora {

REFLECT(SettingsEvent, GameEvent) {}
REFLECT(SettingChangedEvent, SettingsEvent) {}

REFLECT(SettingsVariableBase, DataAsset) {
    FIELD(_Id);
    FIELD(ChangedEvent);
}

REFLECT(BoolSettingsVariable, SettingsVariable<bool>) {}
REFLECT(IntSettingsVariable, SettingsVariable<int>) {}
REFLECT(FloatSettingsVariable, SettingsVariable<float>) {}
REFLECT(ObjectIdSettingsVariable, SettingsVariable<ObjectId>) {}

void SettingChangedEvent::Raise(ObjectId inSettingId) {
    // The id is kept in the event itself, so a nested raise would replace it while later listeners
    // still have to read it.
    if (IsDispatching())
        return;
    m_settingId = inSettingId;
    Raise();
}

void SettingsVariableBase::RaiseChangedEvent() const {
    if (ChangedEvent)
        ChangedEvent->Raise(_Id);
}

} // namespace Orvo::Velmora
