// Game events that say something about one vehicle.
#pragma once

#include "core/events/GameEvent.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

class VehicleDistanceRunEvent final : public GameEvent {
public:
    Ref<Velmora::Vehicle> Vehicle;
    float TotalDistanceRunMeters = 0.0f;
    float DeltaDistanceRunMeters = 0.0f; ///< Since the previous raise.
};

class VehicleSpeedEvent final : public GameEvent {
public:
    Ref<Velmora::Vehicle> Vehicle;
    float SpeedKmh = 0.0f;
};

} // namespace Orvo::Velmora
