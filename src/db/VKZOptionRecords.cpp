/*
 * Registers the difficulty, control and unit-system records for reflection, field by field; their
 * tables list no fields beyond those of DBTable.
 */
#include "db/VKZOptionRecords.h"

namespace Orvo::VKZ {

REFLECT(VKZDBDifficulty, DBItem) {
    FIELD(NameTextId);
    FIELD(DescriptionTextId);
}

REFLECT(VKZDBControl, DBItem) {
    FIELD(NameTextId);
    FIELD(SteeringTypeTextId);
    FIELD(ThrottleTypeTextId);
    FIELD(BrakeTypeTextId);
    FIELD(DescriptionTextId);
    FIELD(ControlsImage);
    FIELD(SteersByTilt);
}

REFLECT(VKZDBUnitSystem, DBItem) {
    FIELD(NameTextId);
    FIELD(LengthUnitId);
    FIELD(LengthConversionFromM);
    FIELD(SpeedUnitId);
    // A plain factor with no offset: 3.6 would show 10 m/s as 36.
    FIELD(SpeedConversionFromMs);
}

REFLECT(VKZDBDifficultyTable, DBTable<VKZDBDifficulty>) {}
REFLECT(VKZDBControlsTable, DBTable<VKZDBControl>) {}
REFLECT(VKZDBUnitSystemTable, DBTable<VKZDBUnitSystem>) {}

} // namespace Orvo::VKZ
