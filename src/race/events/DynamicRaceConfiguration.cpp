#include "race/events/DynamicRaceConfiguration.h"

namespace Orvo::Velmora {

REFLECT(DynamicRaceConfiguration, DBItem) {
    FIELD(GameModeConf);
    FIELD(TrackConf);
    FIELD(Weather);
    FIELD(TimeOfDay);
    FIELD(AIConstraints);
}

void DynamicRaceConfiguration::CopyFrom(const DynamicRaceConfiguration& other) {
    GameModeConf = other.GameModeConf;
    TrackConf = other.TrackConf;
    Weather = other.Weather;
    TimeOfDay = other.TimeOfDay;
    AIConstraints = other.AIConstraints;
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
