// What the framework's database knows of the AI: how good it may be, and how fast it was measured to go.
#pragma once

#include "db/DriverRecords.h"
#include "db/SpeedPerSplineIndex.h"
#include "db/TrackRecords.h"

namespace Orvo::Velmora {

class DBAI : public DBItem {};

/// The opponents at one difficulty. All values are 0..1; a driver's base skill places him within the skill range.
struct DBAiConstraints {
    float MinSkill = 0.0f;
    float MaxSkill = 0.0f;
    float MinError = 0.0f;
    float MaxError = 0.0f;
    float MinAggressivity = 0.0f;
    float MaxAggressivity = 0.0f;
    /// How far the riders are lifted towards their best (all skill and aggressivity, no error) through the launch: by
    /// default all the way, whatever their own; at 0 they ride it as they ride the race.
    float LaunchLift = 1.0f;
};

/// The speeds along a track's main spline, for one weather and spec.
class DBAITrackWeatherVehicleData : public DBItem {
public:
    Asset<DBTrack> Track;
    Asset<DBWeather> Weather;
    Asset<DBVehicleSpec> Spec;
    std::vector<SpeedPerSplineIndex> Samples;
};

class DBAITrackWeatherVehicleDataTable : public DBTable<DBAITrackWeatherVehicleData> {};

} // namespace Orvo::Velmora
