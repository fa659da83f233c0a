// Where and when a race is run.
#pragma once

#include "db/DBTable.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora {

class DBCountry : public DBItem {
public:
    ObjectId NameId; ///< A text id.
    AssetReferenceAtlasedSprite Flag;
};

class DBTimeOfDay : public DBItem {
public:
    ObjectId TitleTextId;
    std::string TrackNamePostfix; ///< Selects a variant of each track's scene; empty for the plain one.
    AssetReferenceSprite Image;
};

class DBWeather : public DBItem {
public:
    ObjectId TitleTextId;
    AssetReferenceSprite Image;
};

class DBTrack : public DBItem {
public:
    std::string GetSceneByTimeOfDay(const DBTimeOfDay& timeOfDay) const {
        return timeOfDay.TrackNamePostfix.empty() ? TrackScenePath : TrackScenePath + "_" + timeOfDay.TrackNamePostfix;
    }

    std::string TrackScenePath;
};

class DBCountryTable : public DBTable<DBCountry> {};
class DBTimeOfDayTable : public DBTable<DBTimeOfDay> {};
class DBWeatherTable : public DBTable<DBWeather> {};
class DBTrackTable : public DBTable<DBTrack> {};

} // namespace Orvo::Velmora
