// Lap times for riders who do not race: in a time attack, a simulated qualifying or a skipped session.
#pragma once

#include "db/RiderRecords.h"
#include "db/VKZOptionRecords.h"
#include "db/VKZTrackRecords.h"
#include "db/WeatherRecords.h"

namespace Orvo::VKZ::FakeRaceData {

/// Drawn anew at each call. Skill runs from 0 to 1.
TimeSpan GetLapTime(const Asset<VKZDBTrack>& track, const Asset<VKZDBWeather>& weather,
                    const Asset<VKZDBDriver>& driver, const Asset<VKZDBDifficulty>& difficulty, float skill);

} // namespace Orvo::VKZ::FakeRaceData
