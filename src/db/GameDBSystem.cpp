/*
 * Describes the framework's tables to reflection and holds the two look-ups that need more than an
 * id. Both scan a table for a track, weather and spec, compare the records themselves rather than
 * their ids, and log a warning before they settle for a less exact row.
 */
#include "db/GameDBSystem.h"

#include "db/DBAIPrefabWeatherSpec.h"
#include "platform/device/Log.h"

namespace Orvo::Velmora {

// In data, "GameDBSystem" is the game's subclass.
using FrameworkGameDBSystem = GameDBSystem;

REFLECT(FrameworkGameDBSystem, BaseSystem<GameDBSystem>) {
    FIELD(drivers);
    FIELD(vehicles);
    FIELD(specs);
    FIELD(tracks);
    FIELD(weathers);
    FIELD(timesOfDay);
    FIELD(countries);
    FIELD(SplineSpeedTable);
    FIELD(AiPrefabsByWeatherAndSpec);
}

Asset<DBAITrackWeatherVehicleData> GameDBSystem::GetSplineSpeedData(const Asset<DBTrack>& track,
                                                                    const Asset<DBWeather>& weather,
                                                                    const Asset<DBVehicleSpec>& carSpec) const {
    // One pass gathers both answers, and neither stops the scan, so a later row replaces an
    // earlier one. With rows (A, dry, S) and (A, wet, S), asking for A, dry, S gives the first;
    // asking for A, dry and another spec gives the second, the last row of A.
    Asset<DBAITrackWeatherVehicleData> exact;
    Asset<DBAITrackWeatherVehicleData> ofTrack;
    for (const auto& row : SplineSpeedTable->Items) {
        if (row->Track != track)
            continue;
        ofTrack = row;
        if (row->Weather == weather && row->Spec == carSpec)
            exact = row;
    }
    if (exact)
        return exact;
    Log::Warning("Cannot find SplineSpeedData, trying matching by track");
    // No row names the track, so the caller gets none.
    if (!ofTrack)
        Log::Warning("Cannot find SplineSpeedData, no Fallback Available!");
    return ofTrack;
}

AssetReference GameDBSystem::GetAIPrefabAssetByWeatherTrackAndSpecNoFallback(const Asset<DBVehicleSpec>& spec,
                                                                             const Asset<DBWeather>& weather,
                                                                             const Asset<DBTrack>& track) const {
    for (const auto& row : AiPrefabsByWeatherAndSpec->Items) {
        if (row->Spec == spec && row->Weather == weather && row->Track == track)
            return row->AiPrefab;
    }
    Log::Warning("Please add Ai prefabs by specs weather in GameDb: Cannot find AiPrefab, aborting {0} {1} {2}",
                 spec->Id.GetName(), weather->Id.GetName(), track->Id.GetName());
    // GetItemAt throws on an empty table, so a first row has to exist.
    return AiPrefabsByWeatherAndSpec->GetItemAt(0)->AiPrefab;
}

} // namespace Orvo::Velmora
