// Which AI rider template to spawn for a weather, a vehicle spec and a track.
#pragma once

#include "db/AIRecords.h"

namespace Orvo::Velmora {

class DBAIPrefabWeatherSpec : public DBAI {
public:
    Asset<DBWeather> Weather;
    Asset<DBVehicleSpec> Spec;
    Asset<DBTrack> Track;
    AssetReference AiPrefab;
    AssetReference AiTrainingAgentPrefab;
};

class DBAIPrefabWeatherSpecTable : public DBTable<DBAIPrefabWeatherSpec> {
public:
    AssetReference TempAllTrainingAgents;
    AssetReference TempAllAiPrefab;
};

} // namespace Orvo::Velmora
