/*
 * Keeps each option's current value, and beside it the committed one while a change is pending.
 * Store is the path of a change: it finds or makes the entry, remembers the old value and tells
 * the listeners, and Apply or Discard later settles all dirty entries together. Lookups by id go
 * through SettingsVariables, which is not saved and so has to be supplied first.
 */
#include "core/settings/SettingsData.h"

#include "core/serialization/SavedClass.h"

namespace Orvo::Velmora {
namespace {

/// Only ids, and the lack of a value, have an identity.
bool IsSameObject(const SettingValue& held, const SettingValue& incoming) {
    const ObjectId* id = std::get_if<ObjectId>(&incoming);
    if (!id)
        return false;
    if (const ObjectId* heldId = std::get_if<ObjectId>(&held))
        return heldId->IsSameObject(*id);
    // A null id over an entry without a value changes nothing, so it does not make the entry
    // dirty.
    return id->IsNull() && std::holds_alternative<std::monostate>(held);
}

} // namespace

SAVED_CLASS(SettingsData, "Orvo.Velmora.SettingsData", DataContainer) {
    SAVED_AS("variablesValues", VariablesValues);
}

SAVED_CLASS(SettingsData::VariableValue, "Orvo.Velmora.SettingsData+VariableValue") {
    SAVED(DefaultValue);
    SAVED(Value);
    SAVED(PreviousValue);
    SAVED(IsDirty);
}

Asset<SettingsVariableBase> SettingsData::GetVariable(ObjectId variableId) const {
    const auto found = std::ranges::find_if(
        SettingsVariables, [&](const Asset<SettingsVariableBase>& variable) { return variable->Id() == variableId; });
    return found != SettingsVariables.end() ? *found : nullptr;
}

SettingsData::VariableValue* SettingsData::GetVariableValue(ObjectId variableId) {
    const Asset<SettingsVariableBase> variable = GetVariable(variableId);
    // A saved value whose variable is no longer listed stays in the map but is not handed out.
    if (!variable)
        return nullptr;
    // Used only for a new entry; try_emplace leaves a loaded one as it is.
    const SettingValue initial = variable->GetDefaultValue();
    return &VariablesValues.try_emplace(variableId, VariableValue{initial, initial, initial}).first->second;
}

void SettingsData::Store(ObjectId variableId, const SettingValue& value) {
    VariableValue* entry = GetVariableValue(variableId);
    if (!entry)
        return;
    if (!IsSameObject(entry->Value, value)) {
        // Only the first change since the last commit saves the old value. With 3 committed,
        // setting 5 and then 7 leaves 3 here, and Discard returns to 3.
        if (!entry->IsDirty)
            entry->PreviousValue = entry->Value;
        entry->Value = value;
        entry->IsDirty = true;
    }
    if (entry->IsDirty) {
        OnChanged();
        GetVariable(variableId)->RaiseChangedEvent();
        GameEvent::RaiseIfSet(SettingsChangedEvent);
    }
}

bool SettingsData::IsDirty(ObjectId variableId) {
    const VariableValue* entry = GetVariableValue(variableId);
    return entry && entry->IsDirty;
}

bool SettingsData::Dirty() const {
    return std::ranges::any_of(VariablesValues, [](const auto& entry) { return entry.second.IsDirty; });
}

std::vector<ObjectId> SettingsData::GetDirtyVariablesIds() const {
    std::vector<ObjectId> ids;
    for (const auto& [id, entry] : VariablesValues)
        if (entry.IsDirty)
            ids.push_back(id);
    return ids;
}

void SettingsData::Apply() {
    if (!Dirty())
        return;
    // PreviousValue has a meaning only while the entry is dirty; Store fills it again at the next
    // change.
    for (auto& [id, entry] : VariablesValues)
        if (std::exchange(entry.IsDirty, false))
            entry.PreviousValue = entry.DefaultValue;
    GameEvent::RaiseIfSet(SettingsChangedEvent);
}

void SettingsData::Discard() {
    // Collected first, because the loop below clears the flags. Listeners are called after every
    // value is rolled back, so none sees a half-restored state.
    const std::vector<ObjectId> dirtyIds = GetDirtyVariablesIds();
    if (dirtyIds.empty())
        return;
    for (auto& [id, entry] : VariablesValues)
        if (std::exchange(entry.IsDirty, false))
            entry.Value = entry.PreviousValue;

    OnChanged();
    for (const ObjectId id : dirtyIds)
        if (const Asset<SettingsVariableBase> variable = GetVariable(id))
            variable->RaiseChangedEvent();
    GameEvent::RaiseIfSet(SettingsChangedEvent);
}

} // namespace Orvo::Velmora
