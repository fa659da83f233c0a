// The cast of a scene: which templates play it, how many players there are, and what its state machines are told.
#pragma once

#include "core/Namespaces.h"
#include "platform/assets/AssetReference.h"
#include "platform/math/OrderedMap.h"

#include <any>

namespace Orvo::Velmora {

/// Named values of any type. Those written in data are texts.
class ParametersBundle {
public:
    using ParametersMap = OrderedMap<std::string, std::any>;

    template<class T>
    void Add(const std::string& inName, T inValue) {
        Parameters[inName] = std::move(inValue);
    }
    /// None when the key is missing, or holds nothing or another type.
    template<class T>
    std::optional<T> Get(const std::string& inName) const {
        const T* value = Has(inName) ? std::any_cast<T>(&Parameters.at(inName)) : nullptr;
        return value ? std::optional(*value) : std::nullopt;
    }
    void Remove(const std::string& inName) { Parameters.erase(inName); }
    bool Has(const std::string& inName) const { return Parameters.contains(inName); }

    ParametersMap Parameters;
};

void ReadValue(ParametersBundle& bundle, const DataNode& node, ReadContext& context);

class SceneData final : public DataAsset {
public:
    AssetReference GameModePrefab;
    AssetReference GameStatePrefab;
    AssetReference PlayerControllerPrefab;
    AssetReference PlayerStatePrefab;
    uint32_t NumHuman = 0;
    uint32_t NumAI = 0;
    ParametersBundle Parameters;
};

} // namespace Orvo::Velmora
