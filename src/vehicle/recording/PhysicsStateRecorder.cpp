#include "vehicle/recording/PhysicsStateRecorder.h"

#include "vehicle/bike/BikeController.h"

namespace Brightwhirl::Ibisco {

void PhysicsStateRecorder::Record(BikeController& bike, Vec3 acceleration) {
    if (restoring)
        return;

    RigidBody& body = *bike.RigidBody;
    _physicsState = {.position = body.Position(),
                     .rotation = body.Rotation(),
                     .velocity = body.Velocity(),
                     .angularVelocity = body.AngularVelocity(),
                     .acceleration = acceleration,
                     .centerOfMassOffset = bike.CM()->centerOfMassOffset,
                     .inputData = bike.cachedInputData(),
                     .engineState = bike.Engine->updateEngineState(),
                     .forntWheelState = bike.FrontWheel->wheelCollider->updateWheelState(),
                     .rearWheelState = bike.RearWheel->wheelCollider->updateWheelState()};
    restored = false;

    if (_physicsStateList.size() >= Capacity)
        _physicsStateList.pop_front();
    _physicsStateList.push_back(_physicsState);
    ready = _physicsStateList.size() >= Capacity;
}

void PhysicsStateRecorder::Restore(BikeController& bike) {
    if (!ready)
        return;
    if (restored) {
        ready = restored = restoring = false;
        return;
    }

    _physicsState = _physicsStateList.at(0);
    _physicsState.acceleration = Math::Zero;
    RigidBody& body = *bike.RigidBody;
    body.Teleport(_physicsState.position, _physicsState.rotation);
    body.SetVelocity(_physicsState.velocity);
    body.SetAngularVelocity(_physicsState.angularVelocity);
    bike.CM()->centerOfMassOffset = _physicsState.centerOfMassOffset;
    bike.SetCachedInputData(_physicsState.inputData);
    bike.Engine->restoreEngineState(_physicsState.engineState);
    bike.FrontWheel->wheelCollider->restoreWheelState(_physicsState.forntWheelState);
    bike.RearWheel->wheelCollider->restoreWheelState(_physicsState.rearWheelState);

    if (restoring) {
        restored = true;
        _physicsStateList.clear();
    }
    restoring = true;
    bike.resetTimers();
}

} // namespace Brightwhirl::Ibisco
