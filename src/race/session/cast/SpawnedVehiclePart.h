// A part of a competitor's vehicle that is set up once he has spawned, when his vehicle is known to be his: the game
// mode hands it to each such part among the vehicle's. The visuals' motion vectors, which tell the local player's
// vehicle from a rival's, implement it.
#pragma once

#include "core/Namespaces.h"
#include "platform/reflect/Ref.h"

namespace Orvo::Velmora {

class Vehicle;

class SpawnedVehiclePart {
public:
    virtual ~SpawnedVehiclePart() = default;

    /// None for a vehicle that is no bike.
    virtual void OnCompetitorSpawned(Ref<Vehicle> vehicle) = 0;
};

} // namespace Orvo::Velmora
