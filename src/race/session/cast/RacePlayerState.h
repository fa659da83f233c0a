// What a race's cast remembers about one competitor. The game mode fills it in when the competitor has spawned.
#pragma once

#include "core/gamemode/PlayerState.h"

namespace Orvo::Velmora {

class Driver;
class Vehicle;

class RacePlayerState : public PlayerState {
public:
    Ref<Velmora::Vehicle> Vehicle;
    Ref<Velmora::Driver> Driver;
};

} // namespace Orvo::Velmora
