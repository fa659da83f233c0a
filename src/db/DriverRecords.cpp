/*
 * Describes vehicles, specs, pilots and drivers to reflection, each class listing just the fields
 * it adds to its base. A driver refers to its pilot and vehicle, and a vehicle to its specs.
 */
#include "db/DriverRecords.h"

namespace Orvo::Velmora {

REFLECT(DBVehicleSpec, DBItem) {}

REFLECT(DBVehicle, DBItem) {
    FIELD(Prefab);
    FIELD(CameraSetupPrefab);
    FIELD(GfxGaragePrefab);
    FIELD(GfxRacePrefab);
    FIELD(AudioRacePrefab);
    FIELD(AiAdditionalComposerData);
    FIELD(HumanAdditionalComposerData);
    FIELD(Specs);
    FIELD(AIVehicleSpec);
    FIELD(TuningSpec);
    FIELD(DefaultSpec);
}

REFLECT(DBPilot, DBItem) {
    FIELD(LongName);
    FIELD(ShortName);
}

REFLECT(DBDriver, DBItem) {
    FIELD(Pilot);
    FIELD(Vehicle);
}

REFLECT(DBVehicleSpecTable, DBTable<DBVehicleSpec>) {}
REFLECT(DBVehicleTable, DBTable<DBVehicle>) {}
REFLECT(DBDriverTable, DBTable<DBDriver>) {}

} // namespace Orvo::Velmora
