// What will be raced. The menu edits a copy of an authored one, and builds the race event from it.
#pragma once

#include "db/AIRecords.h"
#include "db/GameModeConfs.h"
#include "db/VKZTrackRecords.h"

namespace Orvo::Velmora {

class DynamicRaceConfiguration : public DBItem {
public:
    /// The references, and not the id: every described field of the class that both are, below DBItem's.
    void CopyFrom(const DynamicRaceConfiguration& other);

    Asset<DBRaceGameModeConf> GameModeConf; ///< A composite one makes a series of races.
    Asset<DBTrack> TrackConf;
    Asset<DBWeather> Weather;
    Asset<DBTimeOfDay> TimeOfDay;
    std::shared_ptr<DBAiConstraints> AIConstraints;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Under which sky one race is ridden.
struct RaceConditions {
    Asset<DBWeather> Weather;
    Asset<DBTimeOfDay> TimeOfDay;
};

class VKZDynamicRaceConfiguration : public DynamicRaceConfiguration {
public:
    /// None when the track is not of the game's class.
    Asset<VKZDBTrack> GetTrackConf() const { return TrackConf.As<VKZDBTrack>(); }

    /// For a series, the conditions of each of its races in turn; a race past the end has Weather and TimeOfDay.
    std::vector<RaceConditions> StepConditions;
};

} // namespace Orvo::VKZ
