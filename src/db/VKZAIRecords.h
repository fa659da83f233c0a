// The game's records about its AI riders.
#pragma once

#include "db/AICompetitorConfigData.h"
#include "db/AIRecords.h"
#include "db/BikeRecords.h"
#include "db/VKZTrackRecords.h"
#include "db/WeatherRecords.h"

namespace Orvo::VKZ {

class VKZDBAISkillByDifficulty : public DBItem {
public:
    Asset<VKZDBDifficulty> Difficulty;
    /// Shared with the race configurations that name it.
    std::shared_ptr<DBAiConstraints> AISkillConstraints;
};

class VKZDBAIConfData : public DBAI {
public:
    Asset<AICompetitorConfigData> AiConfigurationData;
};

/// Speed samples keyed by the game's own classes. The database's table holds the framework's rows instead.
class VKZDBAITrackWeatherVehicleData : public DBItem {
public:
    Asset<VKZDBTrack> Track;
    Asset<VKZDBWeather> Weather;
    Asset<DBVehicle> Vehicle;
    Asset<VKZDBBikeSpec> CarSpec;
    std::vector<SpeedPerSplineIndex> Samples;
};

class VKZDBAISkillByDifficultyTable : public DBTable<VKZDBAISkillByDifficulty> {};

} // namespace Orvo::VKZ
