#include "race/events/RaceEventCompetitor.h"

#include "core/game/db/RiderRecords.h"

namespace Orvo::VKZ {

Asset<VKZDBDriver> BikeCompetitorData::VKZDriver() const {
    return Driver.As<VKZDBDriver>();
}

} // namespace Orvo::VKZ
