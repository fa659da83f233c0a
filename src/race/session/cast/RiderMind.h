// What the game mode asks of the AI's mind that every bike it spawns carries: to ride that bike, through the AI's
// place in the bike's input chain. The AI's mind implements it.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Ref.h"

namespace Orvo::Velmora {

class Vehicle;

class RiderMind {
public:
    virtual ~RiderMind() = default;

    /// At the spawn, before the mind is started.
    virtual void BindToVehicle(Ref<Vehicle> vehicle) = 0;
};

} // namespace Orvo::Velmora
