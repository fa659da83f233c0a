// The five controls that a rider hands on, link by link, from a device to the bike: throttle, brake, steer, wheelie
// and stoppie. Each record of the chain keeps them under names of its own (the raw and the output BikeInputData, the
// providers' VehicleInput, the resolved VehicleInputState, the physics' CachedInputData), which its ControlMembersOf
// lists once, beside the record. ControlsOf and SetControls go through that list, so that a link of the chain reads
// device → controls → bike in a line, and what the chain does to the five (the providers' sum, the clamp for the
// physics, the blend between two recorded steps) is written here once.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Math.h"

namespace Orvo::Velmora {

struct BikeControls {
    float Throttle = 0.0f; ///< 0 to 1 once clamped, as are brake, wheelie and stoppie.
    float Brake = 0.0f;
    float Steer = 0.0f; ///< -1 (left) to 1 once clamped.
    float Wheelie = 0.0f;
    float Stoppie = 0.0f;

    /// As the physics takes them.
    BikeControls Clamped() const {
        return {Math::Clamp01(Throttle), Math::Clamp01(Brake), Math::Clamp(Steer, -1.0f, 1.0f), Math::Clamp01(Wheelie),
                Math::Clamp01(Stoppie)};
    }
    /// The providers' contributions add up; nothing clamps the sum.
    BikeControls& operator+=(const BikeControls& other) {
        Throttle += other.Throttle;
        Brake += other.Brake;
        Steer += other.Steer;
        Wheelie += other.Wheelie;
        Stoppie += other.Stoppie;
        return *this;
    }
    /// Of two sets, each control as the one that is pushed further: a steer of -1 beats one of 0.5.
    static BikeControls Furthest(const BikeControls& a, const BikeControls& b) {
        const auto further = [](float x, float y) { return std::abs(y) > std::abs(x) ? y : x; };
        return {further(a.Throttle, b.Throttle), further(a.Brake, b.Brake), further(a.Steer, b.Steer),
                further(a.Wheelie, b.Wheelie), further(a.Stoppie, b.Stoppie)};
    }
    static BikeControls Lerp(const BikeControls& from, const BikeControls& to, float t) {
        return {Math::Lerp(from.Throttle, to.Throttle, t), Math::Lerp(from.Brake, to.Brake, t),
                Math::Lerp(from.Steer, to.Steer, t), Math::Lerp(from.Wheelie, to.Wheelie, t),
                Math::Lerp(from.Stoppie, to.Stoppie, t)};
    }

    bool operator==(const BikeControls&) const = default;
};

/// Where a record keeps each of the five. A record's ControlMembersOf, in its own namespace, returns them.
template<class Record>
struct ControlMembers {
    float Record::* Throttle;
    float Record::* Brake;
    float Record::* Steer;
    float Record::* Wheelie;
    float Record::* Stoppie;
};

template<class Record>
BikeControls ControlsOf(const Record& record) {
    const ControlMembers<Record> at = ControlMembersOf(record);
    return {record.*at.Throttle, record.*at.Brake, record.*at.Steer, record.*at.Wheelie, record.*at.Stoppie};
}

/// As they are: a record that must hold clamped controls is given Clamped ones.
template<class Record>
void SetControls(Record& record, const BikeControls& controls) {
    const ControlMembers<Record> at = ControlMembersOf(record);
    record.*at.Throttle = controls.Throttle;
    record.*at.Brake = controls.Brake;
    record.*at.Steer = controls.Steer;
    record.*at.Wheelie = controls.Wheelie;
    record.*at.Stoppie = controls.Stoppie;
}

} // namespace Orvo::Velmora
