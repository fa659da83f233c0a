/*
 * Describes the fields of the race configurations for reflection, and copies a configuration by
 * means of that description.
 */
#include "race/events/DynamicRaceConfiguration.h"

namespace Orvo::Velmora {

REFLECT(DynamicRaceConfiguration, DBItem) {
    FIELD(GameModeConf);
    FIELD(TrackConf);
    FIELD(Weather);
    FIELD(TimeOfDay);
    FIELD(AIConstraints);
}

// A member left out of the FIELD lists is not copied.
void DynamicRaceConfiguration::CopyFrom(const DynamicRaceConfiguration& other) {
    AssignFieldsAbove(typeid(DBItem), *this, other);
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(RaceConditions) {
    FIELD(Weather);
    FIELD(TimeOfDay);
}

REFLECT(VKZDynamicRaceConfiguration, DynamicRaceConfiguration) {
    FIELD(StepConditions);
}

} // namespace Orvo::VKZ
