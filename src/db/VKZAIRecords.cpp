/*
 * Describes the AI's skill, configuration and speed sample records to reflection; of these, only
 * the skill records get a table here.
 */
#include "db/VKZAIRecords.h"

namespace Orvo::VKZ {

REFLECT(VKZDBAISkillByDifficulty, DBItem) {
    FIELD(Difficulty);
    FIELD(AISkillConstraints);
}

REFLECT(VKZDBAIConfData, DBAI) {
    FIELD(AiConfigurationData);
}

REFLECT(VKZDBAITrackWeatherVehicleData, DBItem) {
    FIELD(Track);
    FIELD(Weather);
    FIELD(Vehicle);
    FIELD(CarSpec);
    FIELD(Samples);
}

REFLECT(VKZDBAISkillByDifficultyTable, DBTable<VKZDBAISkillByDifficulty>) {}

} // namespace Orvo::VKZ
