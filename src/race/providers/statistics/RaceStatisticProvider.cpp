/*
 * Ties a statistic to the race by letting the start and end events switch the provider on and off.
 */
#include "race/providers/statistics/RaceStatisticProvider.h"

#include "vehicle/Vehicle.h"
#include "vehicle/telemetry/VKZBikeVehicleDataProvider.h"

namespace Orvo::VKZ {

REFLECT(RaceStatisticProvider, BaseRaceDataProvider) {
    FIELD(raceStartEvent);
    FIELD(raceEndEvent);
}

void RaceStatisticProvider::Init(RaceGameState&) {
    GameEvent::Register(raceStartEvent, this, &RaceStatisticProvider::OnRaceStart);
    GameEvent::Register(raceEndEvent, this, &RaceStatisticProvider::OnRaceEnd);
}

void RaceStatisticProvider::Uninit() {
    // Covers a race that is torn down before its end event, which would otherwise leave the
    // provider enabled.
    SetEnabled(false);
    GameEvent::Unregister(raceStartEvent, this, &RaceStatisticProvider::OnRaceStart);
    GameEvent::Unregister(raceEndEvent, this, &RaceStatisticProvider::OnRaceEnd);
}

// A null vehicle also gives null, so callers need only test the result.
Ref<VKZBikeVehicleDataProvider> RaceStatisticProvider::TelemetryOf(Ref<Vehicle> vehicle) {
    return vehicle ? vehicle->GetVehicleDataProvider().As<VKZBikeVehicleDataProvider>() : nullptr;
}

} // namespace Orvo::VKZ
