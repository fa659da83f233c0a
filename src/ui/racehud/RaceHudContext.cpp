#include "ui/racehud/RaceHudContext.h"

#include "race/events/GameModeConfs.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora::RaceHud {

Ref<Vehicle> PlayerVehicle() {
    const Ref<Vehicle> vehicle = RacePlayerController::LocalHuman()->GetVehicle();
    if (!vehicle)
        ThrowMissingReference(typeid(Vehicle*));
    return vehicle;
}

RaceEvent& CurrentRace() {
    return Require(RaceEventUtils::GetSingleRaceEvent(RaceGameState::Current()->RaceEvent));
}

int CurrentRaceLaps() {
    const auto laps = CurrentRace().GameModeConf.As<DBLapsRaceGameModeConf>();
    return laps ? laps->NumLaps : 0;
}

} // namespace Orvo::Velmora::RaceHud
