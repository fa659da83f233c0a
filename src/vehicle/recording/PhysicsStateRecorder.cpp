/*
 * Records a bike's physics state into a bounded queue and writes the oldest entry back on request.
 * Record and Restore share one list of getter and setter pairs, so a part added there is both
 * saved and put back. Three flags steer the calls: Record fills the queue until it is ready, and
 * Restore then moves through two writes and a release, during which Record adds nothing.
 */
#include "vehicle/recording/PhysicsStateRecorder.h"

#include "vehicle/bike/BikeController.h"

#include <tuple>

namespace Brightwhirl::Ibisco {

namespace {

/// Hands `visit` each part of the state beside the bike's own getter and setter, in the order in which a restore must
/// set them: recording and restoring both walk this one list. The acceleration is the caller's, and is not put back.
template<class State, class Visit>
void VisitParts(BikeController& bike, State& state, Visit visit) {
    RigidBody& body = *bike.RigidBody;
    // The tie makes one part of position and rotation, so a single Teleport sets both.
    visit(
        std::tie(state.position, state.rotation), [&] { return std::pair(body.Position(), body.Rotation()); },
        [&](const auto& pose) { body.Teleport(std::get<0>(pose), std::get<1>(pose)); });
    visit(state.velocity, [&] { return body.Velocity(); }, [&](Vec3 value) { body.SetVelocity(value); });
    visit(
        state.angularVelocity, [&] { return body.AngularVelocity(); },
        [&](Vec3 value) { body.SetAngularVelocity(value); });
    visit(
        state.centerOfMassOffset, [&] { return bike.CM()->centerOfMassOffset; },
        [&](Vec3 value) { bike.CM()->centerOfMassOffset = value; });
    visit(
        state.inputData, [&] { return bike.cachedInputData(); },
        [&](const CachedInputData& value) { bike.SetCachedInputData(value); });
    visit(
        state.engineState, [&] { return bike.Engine->updateEngineState(); },
        [&](const EngineState& value) { bike.Engine->restoreEngineState(value); });
    visit(
        state.forntWheelState, [&] { return bike.FrontWheel->wheelCollider->updateWheelState(); },
        [&](const auto& value) { bike.FrontWheel->wheelCollider->restoreWheelState(value); });
    visit(
        state.rearWheelState, [&] { return bike.RearWheel->wheelCollider->updateWheelState(); },
        [&](const auto& value) { bike.RearWheel->wheelCollider->restoreWheelState(value); });
}

} // namespace

void PhysicsStateRecorder::Record(BikeController& bike, Vec3 acceleration) {
    // Recording during a restore would push the restored pose into the queue and shift its oldest
    // entry.
    if (restoring)
        return;

    // The first part arrives as a temporary tuple of references, the others as plain members;
    // auto&& binds to both.
    VisitParts(bike, _physicsState, [](auto&& kept, const auto& get, const auto&) { kept = get(); });
    _physicsState.acceleration = acceleration;
    restored = false;

    if (_physicsStateList.size() >= Capacity)
        _physicsStateList.pop_front();
    _physicsStateList.push_back(_physicsState);
    ready = _physicsStateList.size() >= Capacity;
}

void PhysicsStateRecorder::Restore(BikeController& bike) {
    if (!ready)
        return;
    // The third call must return here, before the read of the oldest state, because the second has
    // emptied the queue. With ready cleared, another restore needs ten new records.
    if (restored) {
        ready = restored = restoring = false;
        return;
    }

    _physicsState = _physicsStateList.at(0);
    _physicsState.acceleration = Math::Zero;
    VisitParts(bike, _physicsState, [](const auto& kept, const auto&, const auto& set) { set(kept); });

    // True from the second call on. The first leaves the queue alone, so both calls write the same
    // state.
    if (restoring) {
        restored = true;
        _physicsStateList.clear();
    }
    restoring = true;
    bike.resetTimers();
}

} // namespace Brightwhirl::Ibisco
