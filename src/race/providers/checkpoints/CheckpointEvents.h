// What checkpoints announce. One asset serves every vehicle, so a payload holds only while its event is dispatched.
#pragma once

#include "core/events/GameEvent.h"

namespace Orvo::Velmora {

class Checkpoint;
class CheckpointCoordinator;
class Vehicle;

/// Raised for every collider of a vehicle that enters a checkpoint, in or out of order.
class CheckpointTouchedEvent : public GameEvent {
public:
    Ref<Velmora::Checkpoint> Checkpoint;
    Ref<Velmora::Vehicle> Vehicle;
};

/// Raised once when a vehicle touches the checkpoint that was its next.
class CheckpointReachedEvent : public GameEvent {
public:
    Ref<Velmora::Checkpoint> Checkpoint;
    Ref<Velmora::Vehicle> Vehicle;
    int NumberOfLaps = 0;        ///< Completed before this checkpoint.
    int NumberOfCheckpoints = 0; ///< Reached so far, this one included.
};

class FinishLineReachedEvent : public GameEvent {
public:
    Ref<Velmora::Vehicle> Vehicle;
    Ref<Velmora::Checkpoint> Checkpoint;
    int NumberOfLaps = 0; ///< Completed, this one included.
};

class CheckpointCoordinatorStartedEvent : public GameEvent {
public:
    Ref<Velmora::CheckpointCoordinator> CheckpointCoordinator;
};

} // namespace Orvo::Velmora
