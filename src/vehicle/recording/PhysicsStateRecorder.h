// Keeps a bike's last ten physics states, and can put it back to the oldest of them.
#pragma once

#include "vehicle/bike/BikeControllerRecords.h"
#include "vehicle/bike/Engine.h"
#include "vehicle/wheel/WheelController.h"

#include <deque>

namespace Brightwhirl::Ibisco {

class BikeController;

struct BikePhysicsState {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 acceleration;
    Vec3 centerOfMassOffset;
    CachedInputData inputData;
    EngineState engineState;
    Korrin::Rollvane::WheelController::WheelState forntWheelState;
    Korrin::Rollvane::WheelController::WheelState rearWheelState;
};

class PhysicsStateRecorder {
public:
    static constexpr size_t Capacity = 10;

    void Record(BikeController& bike, Vec3 acceleration);
    /// Takes three calls: two that each put the bike back, and one that hands it to its rider again.
    void Restore(BikeController& bike);

    bool ready = false; ///< It holds a full set of states.
    bool restored = false;
    bool restoring = false; ///< The bike reads no input and cannot fall.

private:
    BikePhysicsState _physicsState;
    std::deque<BikePhysicsState> _physicsStateList; ///< Oldest first.
};

} // namespace Brightwhirl::Ibisco
