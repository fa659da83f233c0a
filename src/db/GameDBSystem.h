// The framework's way into the read-only database. The running instance is of the game's subclass, which has the same
// name (db/VKZGameDBSystem.h). A look-up of an unknown id gives none.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "db/AIRecords.h"

namespace Orvo::Velmora {

class DBAIPrefabWeatherSpecTable;

class GameDBSystem : public BaseSystem<GameDBSystem> {
public:
    const Asset<DBDriverTable>& Drivers() const { return drivers; }
    const Asset<DBVehicleTable>& Vehicles() const { return vehicles; }
    const Asset<DBVehicleSpecTable>& Specs() const { return specs; }
    const Asset<DBTrackTable>& Tracks() const { return tracks; }
    const Asset<DBWeatherTable>& Weathers() const { return weathers; }
    const Asset<DBTimeOfDayTable>& TimesOfDay() const { return timesOfDay; }
    const Asset<DBCountryTable>& Countries() const { return countries; }

    Asset<DBDriver> GetDriver(ObjectId id) const { return drivers->GetItem(id); }
    Asset<DBVehicle> GetVehicle(ObjectId id) const { return vehicles->GetItem(id); }
    Asset<DBVehicleSpec> GetSpec(ObjectId id) const { return specs->GetItem(id); }
    Asset<DBTrack> GetTrack(ObjectId id) const { return tracks->GetItem(id); }
    Asset<DBWeather> GetWeather(ObjectId id) const { return weathers->GetItem(id); }
    Asset<DBTimeOfDay> GetTimeOfDay(ObjectId id) const { return timesOfDay->GetItem(id); }
    Asset<DBCountry> GetCountry(ObjectId id) const { return countries->GetItem(id); }

    /// The last row that matches; with a warning, the last row of the track; else none.
    Asset<DBAITrackWeatherVehicleData> GetSplineSpeedData(const Asset<DBTrack>& track, const Asset<DBWeather>& weather,
                                                          const Asset<DBVehicleSpec>& carSpec) const;
    /// The AI rider's template from the first row that matches; with a warning, that of the table's first row.
    AssetReference GetAIPrefabAssetByWeatherTrackAndSpecNoFallback(const Asset<DBVehicleSpec>& spec,
                                                                   const Asset<DBWeather>& weather,
                                                                   const Asset<DBTrack>& track) const;

    Asset<DBDriverTable> drivers;
    Asset<DBVehicleTable> vehicles;
    Asset<DBVehicleSpecTable> specs;
    Asset<DBTrackTable> tracks;
    Asset<DBWeatherTable> weathers;
    Asset<DBTimeOfDayTable> timesOfDay;
    Asset<DBCountryTable> countries;
    Asset<DBAITrackWeatherVehicleDataTable> SplineSpeedTable;
    Asset<DBAIPrefabWeatherSpecTable> AiPrefabsByWeatherAndSpec; ///< Must not be empty.
};

} // namespace Orvo::Velmora
