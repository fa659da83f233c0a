// A group of option values that are set and committed together.
#pragma once

#include "core/settings/SettingsVariable.h"

namespace Orvo::Velmora {

class SettingsPreset final : public DataAsset {
public:
    template<class V>
    struct Pair {
        Asset<V> Variable;
        typename V::Value Value{};
    };
    using IntSettingsVariablePair = Pair<IntSettingsVariable>;
    using FloatSettingsVariablePair = Pair<FloatSettingsVariable>;
    using BoolSettingsVariablePair = Pair<BoolSettingsVariable>;
    using ObjectIdSettingsVariablePair = Pair<ObjectIdSettingsVariable>;

    /// Sets the values in the order of the lists, then commits every dirty setting.
    void Apply();

    std::vector<IntSettingsVariablePair> intSettingsVariablePairs;
    std::vector<FloatSettingsVariablePair> floatSettingsVariablePairs;
    std::vector<BoolSettingsVariablePair> boolSettingsVariablePair;
    std::vector<ObjectIdSettingsVariablePair> objectIdSettingsVariablePairs;
};

} // namespace Orvo::Velmora
