/*
 * Describes countries, times of day, weathers and tracks, with a table for each, to reflection.
 */
#include "db/TrackRecords.h"

namespace Orvo::Velmora {

REFLECT(DBCountry, DBItem) {
    FIELD(NameId);
    FIELD(Flag);
}

REFLECT(DBTimeOfDay, DBItem) {
    FIELD(TitleTextId);
    FIELD(TrackNamePostfix);
    FIELD(Image);
}

REFLECT(DBWeather, DBItem) {
    FIELD(TitleTextId);
    FIELD(Image);
}

REFLECT(DBTrack, DBItem) {
    // The path of the plain scene; a postfix of Night turns Tracks/A into Tracks/A_Night.
    FIELD(TrackScenePath);
}

REFLECT(DBCountryTable, DBTable<DBCountry>) {}
REFLECT(DBTimeOfDayTable, DBTable<DBTimeOfDay>) {}
REFLECT(DBWeatherTable, DBTable<DBWeather>) {}
REFLECT(DBTrackTable, DBTable<DBTrack>) {}

} // namespace Orvo::Velmora
