/*
 * Pushes a preset's option values into the player's SettingsData and commits them. Each pair goes
 * through SetValue, so listeners may react to one value before the next is set.
 */
#include "core/settings/SettingsPreset.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"

namespace Orvo::Velmora {

REFLECT(SettingsPreset::IntSettingsVariablePair) {
    FIELD(Variable);
    FIELD(Value);
}

REFLECT(SettingsPreset::FloatSettingsVariablePair) {
    FIELD(Variable);
    FIELD(Value);
}

REFLECT(SettingsPreset::BoolSettingsVariablePair) {
    FIELD(Variable);
    FIELD(Value);
}

REFLECT(SettingsPreset::ObjectIdSettingsVariablePair) {
    FIELD(Variable);
    FIELD(Value);
}

REFLECT(SettingsPreset, DataAsset) {
    FIELD(intSettingsVariablePairs);
    FIELD(floatSettingsVariablePairs);
    FIELD(boolSettingsVariablePair);
    FIELD(objectIdSettingsVariablePairs);
    METHOD(Apply);
}

void SettingsPreset::Apply() {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    // Generic because each list has its own pair type. When a variable is listed twice, the later
    // pair wins.
    const auto setAll = [&](const auto& pairs) {
        for (const auto& pair : pairs)
            settings->SetValue(pair.Variable, pair.Value);
    };
    setAll(intSettingsVariablePairs);
    setAll(floatSettingsVariablePairs);
    setAll(boolSettingsVariablePair);
    setAll(objectIdSettingsVariablePairs);
    // Comes after all four lists, so the values stay dirty until the whole group is in.
    settings->Apply();
}

} // namespace Orvo::Velmora
