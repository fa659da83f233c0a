/*
 * Registers the AI's limits and measured speeds with the reflection; DBAI and the table add no
 * fields to what their bases register.
 */
#include "db/AIRecords.h"

namespace Orvo::Velmora {

REFLECT(DBAI, DBItem) {}

REFLECT(DBAiConstraints) {
    FIELD(MinSkill);
    FIELD(MaxSkill);
    FIELD(MinError);
    FIELD(MaxError);
    FIELD(MinAggressivity);
    FIELD(MaxAggressivity);
    FIELD(LaunchLift);
}

REFLECT(DBAITrackWeatherVehicleData, DBItem) {
    FIELD(Track);
    FIELD(Weather);
    FIELD(Spec);
    FIELD(Samples);
}

REFLECT(DBAITrackWeatherVehicleDataTable, DBTable<DBAITrackWeatherVehicleData>) {}

} // namespace Orvo::Velmora
