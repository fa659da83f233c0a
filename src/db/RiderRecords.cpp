/*
 * Describes the game's riders to reflection on top of the framework's pilots, drivers and driver
 * table; a roster adds two keys, while its rows and id come from its bases.
 */
#include "db/RiderRecords.h"

namespace Orvo::VKZ {

REFLECT(VKZDBRiderSkin, VKZDBSkin) {}

REFLECT(VKZDBPilot, DBPilot) {
    FIELD(DriverPrefab);
    FIELD(GfxThirdPersonDriverPrefab);
    FIELD(GfxGaragePrefab);
}

REFLECT(VKZDBDriver, DBDriver) {
    FIELD(RiderSkin);
    FIELD(BikeLivery);
    FIELD(TeamName);
    FIELD(RaceNumber);
    FIELD(BaseSkill);
    FIELD(ConsistencyCurve);
    FIELD(AddressablesDependencyKey);
}

REFLECT(VKZDBRoster, DBDriverTable) {
    FIELD(NameKey);
    FIELD(DependencyKey);
}

} // namespace Orvo::VKZ
