// The records of a vehicle's input chain. Nothing here clamps: a sum may leave -1..1 or 0..1.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"
#include "vehicle/input/BikeControls.h"

namespace Orvo::Velmora {

/// What the providers write.
struct VehicleInput {
    // Puts every field back to its default. The controller does this before each update, so sums
    // never carry over from one update to the next.
    void Clear() { *this = {}; }

    // These add to what is there, so several providers can contribute. The plain setters further
    // down replace it, and the last caller wins: 0.4 and then 0.5 accumulate to 0.9, but set one
    // after the other they leave 0.5.
    void AccumulateThrottle(float value) { ThrottleStrength += value; }
    void AccumulateSteer(float value) { SteerStrength += value; }
    void AccumulateBrake(float value) { Braking += value; }
    void AccumulateClutch(float value) { ClutchStrength += value; }
    void AccumulateRiderLeaning(Vec2 value) { RiderLeaningStrength += value; }
    void AccumulateWheelie(float value) { WheelieStrength += value; }
    void AccumulateStoppie(float value) { StoppieStrength += value; }

    void Clutch(float value) { ClutchStrength = value; }
    void Throttle(float value) { ThrottleStrength = value; }
    void Steer(float value) { SteerStrength = value; }
    void Brake(float value) { Braking = value; }
    void RiderLean(Vec2 value) { RiderLeaningStrength = value; }
    void Wheelie(float value) { WheelieStrength = value; }
    void Stoppie(float value) { StoppieStrength = value; }

    float GetClutchValue() const { return ClutchStrength; }
    float GetBrakeValue() const { return Braking; }
    float GetThrottleStrength() const { return ThrottleStrength; }
    float GetSteerStrength() const { return SteerStrength; }
    Vec2 GetRiderLeaning() const { return RiderLeaningStrength; }
    float GetWheelie() const { return WheelieStrength; }
    float GetStoppie() const { return StoppieStrength; }

    // Brake and throttle count only above 0, so a negative sum is inactive. Steer counts on both
    // sides and has no dead zone: -0.01 is active.
    bool IsBrakingActive() const { return Braking > 0.0f; }
    bool IsThrottlingActive() const { return ThrottleStrength > 0.0f; }
    bool IsSteeringActive() const { return SteerStrength != 0.0f; }

    float ClutchStrength = 0.0f;
    float ThrottleStrength = 0.0f;
    float SteerStrength = 0.0f; ///< Positive to the right.
    float Braking = 0.0f;
    // Not in the member list below, so code that copies the controls as a group has to copy this
    // separately.
    Vec2 RiderLeaningStrength;
    float WheelieStrength = 0.0f;
    float StoppieStrength = 0.0f;
};

/// What the game reads.
struct VehicleInputState {
    // Used when the chain is initialized, not before each update: there the new values simply
    // overwrite the old ones.
    void Clear() { *this = {}; }

    float ThrottleStrength = 0.0f;
    float SteerStrength = 0.0f;
    // Takes its value from Braking in VehicleInput; the two member lists below pair the differing
    // names.
    float BrakingStrength = 0.0f;
    float ClutchStrength = 0.0f; ///< A bike's gearbox is automatic, so this stays 0.
    Vec2 RiderLeaningStrength;
    float WheelieStrength = 0.0f;
    float StoppieStrength = 0.0f;
};

// The order is fixed: throttle, brake, steer, wheelie, stoppie, as in the list for BikeInputData.
// All five are floats, so swapping two would still compile and would send one control's value to
// another.
constexpr ControlMembers<VehicleInput> ControlMembersOf(const VehicleInput&) {
    return {&VehicleInput::ThrottleStrength, &VehicleInput::Braking, &VehicleInput::SteerStrength,
            &VehicleInput::WheelieStrength, &VehicleInput::StoppieStrength};
}

// Keeps the same order as the list above, which lets controls read from an input land in the
// matching fields of a state.
constexpr ControlMembers<VehicleInputState> ControlMembersOf(const VehicleInputState&) {
    return {&VehicleInputState::ThrottleStrength, &VehicleInputState::BrakingStrength,
            &VehicleInputState::SteerStrength, &VehicleInputState::WheelieStrength,
            &VehicleInputState::StoppieStrength};
}

} // namespace Orvo::Velmora
