/*
 * Converts the driver here, because the header only forward-declares the game's class.
 */
#include "race/events/RaceEventCompetitor.h"

#include "db/RiderRecords.h"

namespace Orvo::VKZ {

Asset<VKZDBDriver> BikeCompetitorData::VKZDriver() const {
    return Driver.As<VKZDBDriver>();
}

} // namespace Orvo::VKZ
