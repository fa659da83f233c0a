/*
 * Reads a scene's cast from data.
 */
#include "core/travel/SceneData.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Velmora {

void ReadValue(ParametersBundle& bundle, const DataNode& node, ReadContext&) {
    // A null entry keeps its key with an empty value, so Has finds it while Get gives none.
    for (const DataNode& entry : node.Entries())
        bundle.Add(entry.Key(), entry.IsNull() ? std::any() : std::any(entry.AsText()));
}

REFLECT(SceneData, DataAsset) {
    FIELD(GameModePrefab);
    FIELD(GameStatePrefab);
    FIELD(PlayerControllerPrefab);
    FIELD(PlayerStatePrefab);
    FIELD(NumHuman);
    FIELD(NumAI);
    FIELD(Parameters);
}

} // namespace Orvo::Velmora
