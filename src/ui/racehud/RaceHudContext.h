// What the race display reads, found afresh by each widget when it starts: the local human's vehicle, the current
// race game state's data providers and the laps of the race being run (RunningRace, in CompetitorList.h). Each throws
// MissingReference when its object is not there, so a widget that cannot work says so once, with its path, and the
// race goes on.
#pragma once

#include "race/session/cast/RaceGameState.h"

namespace Orvo::Velmora {

class Vehicle;

namespace RaceHud {

/// The vehicle of the local human's race controller.
Ref<Vehicle> PlayerVehicle();

/// The current race game state's provider of that class.
template<class T>
Ref<T> Provider() {
    return &RaceGameState::Current()->RequireProvider<T>();
}

/// The laps of the current race's mode; 0 for a mode that counts none.
int CurrentRaceLaps();

} // namespace RaceHud
} // namespace Orvo::Velmora
