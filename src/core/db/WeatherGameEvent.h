// Says which weather a track has been dressed for.
#pragma once

#include "core/db/TrackRecords.h"
#include "core/events/GameEvent.h"

namespace Orvo::Velmora {

class WeatherGameEvent final : public GameEvent {
public:
    Asset<DBWeather> Weather;
};

} // namespace Orvo::Velmora
