/*
 * Registers the AI rider templates and their table with the reflection, the table with two
 * templates of its own.
 */
#include "db/DBAIPrefabWeatherSpec.h"

namespace Orvo::Velmora {

REFLECT(DBAIPrefabWeatherSpec, DBAI) {
    FIELD(Weather);
    FIELD(Spec);
    FIELD(Track);
    FIELD(AiPrefab);
    FIELD(AiTrainingAgentPrefab);
}

REFLECT(DBAIPrefabWeatherSpecTable, DBTable<DBAIPrefabWeatherSpec>) {
    FIELD(TempAllTrainingAgents);
    FIELD(TempAllAiPrefab);
}

} // namespace Orvo::Velmora
