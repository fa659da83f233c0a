// Says which weather a track has been dressed for.
#pragma once

#include "core/events/GameEvent.h"
#include "db/TrackRecords.h"

namespace Orvo::Velmora {

class WeatherGameEvent final : public GameEvent {
public:
    Asset<DBWeather> Weather;
};

} // namespace Orvo::Velmora
