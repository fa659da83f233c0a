// The current values of the player's options. A change takes effect at once and stays dirty, even across a save, until
// Apply commits it or Discard rolls it back.
//
//     const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
//     const int laps = settings->GetValue(LapsVariable);      // or GetValue<int>(id)
#pragma once

#include "core/playerdata/DataContainer.h"
#include "core/settings/SettingsVariable.h"
#include "platform/math/OrderedMap.h"

namespace Orvo::Velmora {

class SettingsData final : public DataContainer {
public:
    struct VariableValue {
        SettingValue DefaultValue; ///< The variable's default when the entry was made.
        SettingValue Value;
        SettingValue PreviousValue; ///< The committed value, while the entry is dirty.
        bool IsDirty = false;
    };
    using VariableValuesMap = OrderedMap<ObjectId, VariableValue>;

    /// None for an id that no listed variable has.
    Asset<SettingsVariableBase> GetVariable(ObjectId variableId) const;
    /// The entry of a listed variable, made on first use, or null. Valid until another entry is made.
    VariableValue* GetVariableValue(ObjectId variableId);

    /// Zero, false or null when the variable is not listed or holds another type.
    template<class T>
    T GetValue(ObjectId variableId) {
        const VariableValue* entry = GetVariableValue(variableId);
        const T* value = entry ? std::get_if<T>(&entry->Value) : nullptr;
        return value ? *value : T{};
    }
    template<std::derived_from<SettingsVariableBase> Variable>
    typename Variable::Value GetValue(const Asset<Variable>& variable) {
        return GetValue<typename Variable::Value>(variable->Id());
    }

    /// Counts as a change even when the value is equal, unless it is the very id object that the entry holds.
    template<class T>
    void SetValue(ObjectId variableId, T inValue) {
        Store(variableId, SettingValue(std::in_place_type<T>, inValue));
    }
    template<std::derived_from<SettingsVariableBase> Variable>
    void SetValue(const Asset<Variable>& variable, typename Variable::Value inValue) {
        SetValue(variable->Id(), inValue);
    }

    bool IsDirty(ObjectId variableId);
    bool Dirty() const;
    std::vector<ObjectId> GetDirtyVariablesIds() const;
    void Apply();
    void Discard();

    // Only the values are saved; the controller supplies the rest.
    std::vector<Asset<SettingsVariableBase>> SettingsVariables;
    Asset<SettingsEvent> SettingsChangedEvent;
    VariableValuesMap VariablesValues;

private:
    void Store(ObjectId variableId, const SettingValue& value);
};

} // namespace Orvo::Velmora
