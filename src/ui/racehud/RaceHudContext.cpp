/*
 * Looks up the local rider's vehicle and the running race's lap count on each call, and keeps
 * neither.
 */
#include "ui/racehud/RaceHudContext.h"

#include "db/GameModeConfs.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RacePlayerController.h"
#include "ui/racehud/CompetitorList.h"

namespace Orvo::Velmora::RaceHud {

Ref<Vehicle> PlayerVehicle() {
    const Ref<Vehicle> vehicle = RacePlayerController::LocalHuman()->GetVehicle();
    if (!vehicle)
        ThrowMissingReference(typeid(Vehicle*));
    return vehicle;
}

int CurrentRaceLaps() {
    // A mode that is not a laps race fails this cast.
    const auto laps = RunningRace().GameModeConf.As<DBLapsRaceGameModeConf>();
    return laps ? laps->NumLaps : 0;
}

} // namespace Orvo::Velmora::RaceHud
